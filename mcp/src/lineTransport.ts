import type { Readable, Writable } from 'node:stream';
import { STDIO_DEFAULT_MAX_BUFFER_SIZE, serializeMessage } from '@modelcontextprotocol/sdk/shared/stdio.js';
import type { Transport } from '@modelcontextprotocol/sdk/shared/transport.js';
import { ErrorCode, JSONRPCMessageSchema, type JSONRPCMessage } from '@modelcontextprotocol/sdk/types.js';
import { JsonNumber } from './jsonNumber';
import { argumentNumberLexemes, topLevelMemberValue } from './numberLexemes';
import { plainError } from './plainErrors';

const newline = 0x0a;
// Of a line beyond the limit, this much of its start and its end is kept to read its id from.
const keptEdgeBytes = 64 * 1024;

// MCP over standard input and output: one JSON-RPC message per line. Unlike the SDK's own
// stdio transport, a line that is not JSON, or not a JSON-RPC message, gets the JSON-RPC error
// answer (parse error, invalid request) instead of silence, so a client is never left waiting.
// A line longer than maxLineBytes (the SDK's own limit) is dropped and answered as invalid,
// with its id where the id stands near the line's start or end.
// The numbers among a tool call's arguments arrive as JsonNumbers, as the client wrote them.
// When the input ends, every request read before is still answered, and then the transport
// closes; when the output is closed by its reader, the transport closes at once and quietly.
export class LineTransport implements Transport {
  onclose?: () => void;
  onerror?: (error: Error) => void;
  onmessage?: (message: JSONRPCMessage) => void;

  private chunks: Buffer[] = [];
  private buffered = 0;
  private skippingLongLine = false;
  private longLineHead = '';
  private longLineTail: Buffer = Buffer.alloc(0);
  private closed = false;
  private inputEnded = false;
  // Requests read and not yet answered (a cancelled one is never answered).
  private readonly unanswered = new Set<string | number>();
  private readonly waitingForDrain: (() => void)[] = [];

  constructor(
    private readonly input: Readable = process.stdin,
    private readonly output: Writable = process.stdout,
    private readonly maxLineBytes = STDIO_DEFAULT_MAX_BUFFER_SIZE,
  ) {}

  async start(): Promise<void> {
    this.input.on('data', this.onData);
    this.input.on('end', this.onEnd);
    this.input.on('error', this.onInputError);
    this.output.on('drain', this.onDrain);
    this.output.on('error', this.onOutputError);
  }

  send(answer: JSONRPCMessage): Promise<void> {
    if (this.closed) return Promise.resolve();
    const message = 'error' in answer ? { ...answer, error: { ...answer.error, ...plainError(answer.error) } } : answer;
    if ('id' in message && ('result' in message || 'error' in message)) this.answered(message.id);
    return new Promise((resolve) => {
      if (this.output.write(serializeMessage(message))) resolve();
      else this.waitingForDrain.push(resolve);
    });
  }

  async close(): Promise<void> {
    if (this.closed) return;
    this.closed = true;
    this.input.off('data', this.onData);
    this.input.off('end', this.onEnd);
    this.input.off('error', this.onInputError);
    this.input.pause();
    this.chunks = [];
    this.unanswered.clear();
    for (const resolve of this.waitingForDrain.splice(0)) resolve();
    this.onclose?.();
  }

  private readonly onData = (chunk: Buffer): void => {
    let start = 0;
    for (let end = chunk.indexOf(newline); end !== -1; end = chunk.indexOf(newline, start)) {
      this.take(chunk.subarray(start, end));
      this.endLine();
      start = end + 1;
    }
    this.take(chunk.subarray(start));
  };

  private readonly onEnd = (): void => {
    if (this.buffered > 0 || this.skippingLongLine) this.endLine();
    this.inputEnded = true;
    this.closeWhenAnswered();
  };

  private readonly onInputError = (error: Error): void => {
    this.onerror?.(error);
  };

  private readonly onDrain = (): void => {
    for (const resolve of this.waitingForDrain.splice(0)) resolve();
  };

  // EPIPE and the like: nobody reads the answers any more.
  private readonly onOutputError = (): void => {
    void this.close();
  };

  private answered(id: unknown): void {
    if (typeof id !== 'string' && typeof id !== 'number') return;
    this.unanswered.delete(id);
    this.closeWhenAnswered();
  }

  private closeWhenAnswered(): void {
    if (this.inputEnded && this.unanswered.size === 0) queueMicrotask(() => void this.close());
  }

  private take(part: Buffer): void {
    if (part.length === 0) return;
    if (this.skippingLongLine) {
      this.longLineTail = lastBytes(Buffer.concat([this.longLineTail, lastBytes(part)]));
      return;
    }
    if (this.buffered + part.length > this.maxLineBytes) {
      const start = Buffer.concat([...this.chunks, part.subarray(0, keptEdgeBytes)]);
      this.longLineHead = start.subarray(0, keptEdgeBytes).toString('utf8');
      this.longLineTail = lastBytes(part);
      this.chunks = [];
      this.buffered = 0;
      this.skippingLongLine = true;
      return;
    }
    this.chunks.push(part);
    this.buffered += part.length;
  }

  private endLine(): void {
    if (this.skippingLongLine) {
      this.skippingLongLine = false;
      const id = leadingId(this.longLineHead) ?? trailingId(this.longLineTail.toString('utf8'));
      this.longLineHead = '';
      this.longLineTail = Buffer.alloc(0);
      const limit = this.maxLineBytes % (1024 * 1024) === 0 ? `${this.maxLineBytes / (1024 * 1024)} MiB` : `${this.maxLineBytes} bytes`;
      this.answerError(id, ErrorCode.InvalidRequest, `Invalid request: the message is longer than this server's limit of ${limit} a line.`);
      return;
    }
    const line = Buffer.concat(this.chunks).toString('utf8').replace(/\r$/, '');
    this.chunks = [];
    this.buffered = 0;
    if (line.trim() !== '') this.handleLine(line);
  }

  private handleLine(line: string): void {
    let parsed: unknown;
    try {
      parsed = JSON.parse(line);
    } catch {
      this.answerError(null, ErrorCode.ParseError, 'Parse error: the message is not valid JSON');
      return;
    }
    const message = JSONRPCMessageSchema.safeParse(parsed);
    if (message.success) {
      this.track(message.data);
      if (isToolCall(message.data)) keepNumberTexts(message.data.params.arguments, line);
      this.onmessage?.(message.data);
      return;
    }
    // A malformed answer from the client is not answered back.
    if (isObject(parsed) && ('result' in parsed || 'error' in parsed) && !('method' in parsed)) {
      this.onerror?.(new Error('dropped a malformed JSON-RPC response'));
      return;
    }
    this.answerError(requestId(parsed), ErrorCode.InvalidRequest, 'Invalid request: not a JSON-RPC 2.0 message');
  }

  private track(message: JSONRPCMessage): void {
    if ('method' in message && 'id' in message) this.unanswered.add(message.id);
    else if ('method' in message && message.method === 'notifications/cancelled') {
      const cancelled = (message.params as { requestId?: unknown } | undefined)?.requestId;
      if (typeof cancelled === 'string' || typeof cancelled === 'number') this.answered(cancelled);
    }
  }

  private answerError(id: string | number | null, code: ErrorCode, message: string): void {
    // JSON-RPC answers an unidentifiable request with a null id, which the SDK's message types
    // do not model; the line is written as JSON-RPC defines it.
    void this.send({ jsonrpc: '2.0', id, error: { code, message } } as unknown as JSONRPCMessage);
  }
}

function isToolCall(message: JSONRPCMessage): message is JSONRPCMessage & { params: { arguments: Record<string, unknown> } } {
  if (!('method' in message) || message.method !== 'tools/call') return false;
  const params = message.params as Record<string, unknown> | undefined;
  return isObject(params) && isObject(params['arguments']);
}

function keepNumberTexts(args: Record<string, unknown>, line: string): void {
  if (!Object.values(args).some((value) => typeof value === 'number')) return;
  for (const [name, text] of argumentNumberLexemes(line)) {
    if (Object.hasOwn(args, name) && typeof args[name] === 'number') args[name] = new JsonNumber(text);
  }
}

const lastBytes = (part: Buffer): Buffer => (part.length > keptEdgeBytes ? part.subarray(part.length - keptEdgeBytes) : part);

const idValue = /^(?:-?\d+|"(?:[^"\\]|\\.)*")/;

function parsedId(text: string): string | number | null {
  const value = JSON.parse(text) as unknown;
  return typeof value === 'string' || (typeof value === 'number' && Number.isSafeInteger(value)) ? value : null;
}

// The id among the first members of the message, before any member too long to be kept.
function leadingId(head: string): string | number | null {
  const at = topLevelMemberValue(head, 'id');
  const match = at === undefined ? null : idValue.exec(head.slice(at));
  return match ? parsedId(match[0]) : null;
}

// The id as the last member of the message, as the SDK's clients write it.
function trailingId(tail: string): string | number | null {
  const match = /,\s*"id"\s*:\s*(-?\d+|"(?:[^"\\]|\\.)*")\s*\}\s*$/.exec(tail);
  return match ? parsedId(match[1]!) : null;
}

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function requestId(value: unknown): string | number | null {
  if (!isObject(value)) return null;
  const id = value['id'];
  return typeof id === 'string' || (typeof id === 'number' && Number.isFinite(id)) ? id : null;
}
