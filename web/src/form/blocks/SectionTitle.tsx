import type { JSX } from 'solid-js';
import { docsBase } from '../../shell/site';
import type { SectionTitleSpec } from '../formSpec';

export const paperclipIcon = 'images/paperclip.svg';

function DocsLink(props: { path: string; children: JSX.Element }): JSX.Element {
  return (
    <a href={docsBase + props.path} target="_blank" rel="noopener noreferrer">
      {props.children}
    </a>
  );
}

function TitleText(props: { text: string }): JSX.Element {
  return (
    <>
      {props.text} <img src={paperclipIcon} alt="link" class="paperclip" />
    </>
  );
}

// A level-2 heading, linked to the section's documentation page when it has one.
export function SectionTitle(props: { spec: SectionTitleSpec }): JSX.Element {
  const { text, docsPath, linkEnclosesHeading } = props.spec;
  if (docsPath === undefined) return <h2 class="section-title">{text}</h2>;
  if (linkEnclosesHeading) {
    return (
      <DocsLink path={docsPath}>
        <h2 class="section-title">
          <TitleText text={text} />
        </h2>
      </DocsLink>
    );
  }
  return (
    <h2 class="section-title">
      <DocsLink path={docsPath}>
        <TitleText text={text} />
      </DocsLink>
    </h2>
  );
}
