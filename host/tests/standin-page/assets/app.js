// Stand-in page script: exercises what the host must provide (module scripts,
// local storage, downloads, clipboard, fetch of a wasm module).
const sketch = '#include <SimpleFOC.h>\n\nvoid setup() {\n}\n\nvoid loop() {\n}';

const root = document.documentElement;
let dark = false;
try { dark = localStorage.getItem('theme') === 'dark'; } catch { /* no storage */ }
const applyTheme = () => root.classList.toggle('dark', dark);
applyTheme();

if ('__HOST_INTERNALS__' in window) document.getElementById('offline-download')?.remove();

document.querySelector('.theme-slider')?.addEventListener('click', () => {
  dark = !dark;
  try { localStorage.setItem('theme', dark ? 'dark' : 'light'); } catch { /* no storage */ }
  applyTheme();
});

const code = document.querySelector('#code code');
if (code) code.textContent = sketch;

document.querySelector('#export')?.addEventListener('click', () => {
  const text = '{\n  "motorType": null,\n  "polePairs": "",\n  "note": "Grüße \\"quoted\\"",\n  "disableDebug": false\n}';
  const url = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = 'simplefoc-config.json';
  a.click();
  URL.revokeObjectURL(url);
});

document.querySelector('.copy-btn')?.addEventListener('click', async () => {
  const text = document.getElementById('code').innerText;
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    const range = document.createRange();
    range.selectNodeContents(document.getElementById('code'));
    const selection = getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
    document.execCommand('copy');
    selection.removeAllRanges();
  }
});

const input = document.querySelector('input[type=file]');
document.querySelector('#import')?.addEventListener('click', () => input?.click());

window.wasmReady = WebAssembly.instantiateStreaming(fetch('/assets/empty.wasm'))
  .then(() => 'ok', (error) => String(error));
