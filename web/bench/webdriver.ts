// A small W3C WebDriver client for WebKitWebDriver, enough to drive the desktop window:
// sessions, scripts, key presses and a file handed to a file input.
import { spawn, type ChildProcess } from 'node:child_process';
import { createServer, connect } from 'node:net';

const element = 'element-6066-11e4-a52e-4f735466cecf';

export const webDriverKeys: Readonly<Record<string, string>> = { End: '\ue010' };

async function freePort(): Promise<number> {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.once('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const address = probe.address();
      probe.close(() => (typeof address === 'object' && address ? done(address.port) : fail(new Error('no port'))));
    });
  });
}

async function listening(port: number): Promise<boolean> {
  return new Promise((done) => {
    const socket = connect(port, '127.0.0.1');
    socket.once('connect', () => {
      socket.destroy();
      done(true);
    });
    socket.once('error', () => done(false));
  });
}

export class WebDriver {
  private constructor(
    private readonly process: ChildProcess,
    private readonly port: number,
  ) {}

  static async start(env: NodeJS.ProcessEnv): Promise<WebDriver> {
    const port = await freePort();
    const process = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: 'ignore' });
    const ended = new Promise<never>((_, fail) => process.once('exit', (code) => fail(new Error(`WebKitWebDriver ended (${code})`))));
    const deadline = Date.now() + 20_000;
    while (!(await Promise.race([listening(port), ended]))) {
      if (Date.now() > deadline) throw new Error('timed out waiting for WebKitWebDriver to listen');
      await new Promise((done) => setTimeout(done, 50));
    }
    return new WebDriver(process, port);
  }

  async request(method: string, path: string, body?: unknown): Promise<unknown> {
    const response = await fetch(`http://127.0.0.1:${this.port}${path}`, {
      method,
      headers: { 'Content-Type': 'application/json' },
      ...(body === undefined ? {} : { body: JSON.stringify(body) }),
    });
    const answer = (await response.json()) as { value?: unknown };
    if (!response.ok) throw new Error(`${method} ${path}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  }

  async startSession(binary: string): Promise<Session> {
    const caps = { capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: ['--automation'] } } } };
    const { sessionId } = (await this.request('POST', '/session', caps)) as { sessionId: string };
    const session = new Session(this, sessionId);
    // Scripts may wait for a long import; the time-out names what was waited for.
    await session.call('POST', '/timeouts', { script: 600_000 });
    return session;
  }

  close(): void {
    this.process.kill();
  }
}

export class Session {
  constructor(
    private readonly driver: WebDriver,
    private readonly id: string,
  ) {}

  call(method: string, path: string, body?: unknown): Promise<unknown> {
    return this.driver.request(method, `/session/${this.id}${path}`, body);
  }

  navigate(url: string): Promise<unknown> {
    return this.call('POST', '/url', { url });
  }

  // Runs `fn(arg)` in the page and gives its (awaited) result, as a browser driver's evaluate.
  async evaluate<A, R>(fn: (arg: A) => R | Promise<R>, arg: A): Promise<R> {
    const script =
      'const done = arguments[arguments.length - 1];' +
      `Promise.resolve().then(() => (${fn.toString()})(arguments[0]))` +
      '.then((value) => done({ value }), (error) => done({ error: String((error && error.stack) || error) }));';
    const outcome = (await this.call('POST', '/execute/async', { script, args: [arg] })) as { value: R; error?: string };
    if (outcome.error !== undefined) throw new Error(outcome.error);
    return outcome.value;
  }

  async pressKey(key: string): Promise<void> {
    const value = webDriverKeys[key] ?? key;
    const actions = [
      {
        type: 'key',
        id: 'keyboard',
        actions: [
          { type: 'keyDown', value },
          { type: 'keyUp', value },
        ],
      },
    ];
    await this.call('POST', '/actions', { actions });
  }

  async chooseFile(selector: string, path: string): Promise<void> {
    const found = (await this.call('POST', '/element', { using: 'css selector', value: selector })) as Record<string, string>;
    await this.call('POST', `/element/${found[element]}/value`, { text: path });
  }

  async close(): Promise<void> {
    await this.call('DELETE', '').catch(() => undefined);
  }
}
