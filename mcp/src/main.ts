import { loadCore } from './loadCore';
import { LineTransport } from './lineTransport';
import { createServer } from './server';

// Standard output carries the protocol alone: any stray console output goes to standard error.
console.log = console.info = console.debug = console.error;

const core = loadCore(new URL('./motoquill-core.wasm', import.meta.url));
core.catch((error: unknown) => {
  console.error(`motoquill-mcp: cannot load the Motoquill core: ${error instanceof Error ? error.message : String(error)}`);
  process.exit(1);
});

// A reader that closes standard output wants no more answers: end quietly.
process.stdout.on('error', () => process.exit(0));

const server = createServer(core);
server.onerror = (error) => console.error(`motoquill-mcp: ${error.message}`);
await server.connect(new LineTransport());
