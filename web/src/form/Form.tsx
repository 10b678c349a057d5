import { For, type JSX } from 'solid-js';
import { Section } from './blocks/SectionCard';
import { formSections } from './sections';
import './sections/sections.css';

export function Form(): JSX.Element {
  return <For each={formSections}>{(section) => <Section spec={section} />}</For>;
}
