import { Show, type JSX } from 'solid-js';
import { channelUrl, siteBase, sourceUrl } from '../site';
import { createDesktopFlag } from './hostFlag';
import { newWindow } from './outsideLink';
import { ProductName } from './ProductName';

export function Intro(): JSX.Element {
  const desktop = createDesktopFlag();
  return (
    <div class="intro" data-block="intro">
      <h1>
        <a href={sourceUrl} {...newWindow}>
          <ProductName />
        </a>
        {' by '}
        <a href={channelUrl} {...newWindow}>
          Larkfield Labs <img class="heading-clip" src="images/paperclip.svg" alt="link" />
        </a>
      </h1>
      <p class="welcome">
        Welcome! Generate ready-to-use Arduino code for your SimpleFOC motor setup by filling in the options below. Fields in (parentheses)
        are optional.
      </p>
      <div class="download">
        {/* The desktop application is the offline version already. */}
        <Show when={!desktop()}>
          <p>
            <a href={`${siteBase}/Motoquill.exe`} download="">
              Download the <ProductName /> for offline use (Windows .exe). <img src="images/download.svg" alt="download" />
            </a>
          </p>
        </Show>
        <p>
          <a href={`${siteBase}/llms.txt`} {...newWindow}>
            <ProductName /> is also available as an MCP server so your assistant can generate the code for you.
          </a>
        </p>
        <p>
          <a href={`${siteBase}/v1/`}>
            Looking for the previous version? Switch to <ProductName /> V1.
          </a>
        </p>
      </div>
    </div>
  );
}
