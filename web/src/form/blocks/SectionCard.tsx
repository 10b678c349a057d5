import { For, Show, type JSX } from 'solid-js';
import type { SectionSpec } from '../formSpec';
import { shows } from '../pageRecord';
import { FormItems } from './FormItemView';
import { SectionTitle } from './SectionTitle';

// The card groups its controls under its question, so that a screen reader tells apart the
// labels that several sections share ("Board selector:", "(Voltage limit):").
export function SectionCard(props: { key: string; title: SectionSpec['title']; children?: JSX.Element }): JSX.Element {
  return (
    <div class="section-card" data-block={props.key} role="group" aria-label={props.title.text}>
      <SectionTitle spec={props.title} />
      {props.children}
    </div>
  );
}

// A whole section from its table: the title, the option row, then the settings area with
// its blocks of lines.
export function Section(props: { spec: SectionSpec }): JSX.Element {
  const spec = props.spec;
  return (
    <SectionCard key={spec.key} title={spec.title}>
      <Show when={spec.optionRow}>
        {(items) => (
          <div class="buttons">
            <FormItems items={items()} />
          </div>
        )}
      </Show>
      <Show when={spec.settings}>
        {(blocks) => (
          <div class="settings">
            <For each={blocks()}>
              {(block) => (
                <Show when={shows(block.when)}>
                  <For each={block.lines}>
                    {(line) => (
                      <Show when={shows(line.when)}>
                        <div class={line.space ? 'space' : undefined}>
                          <FormItems items={line.items} />
                        </div>
                      </Show>
                    )}
                  </For>
                  <Show when={block.after}>{(after) => <FormItems items={after()} />}</Show>
                </Show>
              )}
            </For>
          </div>
        )}
      </Show>
    </SectionCard>
  );
}
