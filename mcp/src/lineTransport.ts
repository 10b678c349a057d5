import type { Readable, Writable } from 'node:stream';
import { STDIO_DEFAULT_MAX_BUFFER_SIZE, serializeMessage } from '@modelcontextprotocol/sdk/shared/stdio.js';
import type { Transport } from '@modelcontextprotocol/sdk/shared/transport.js';
import { ErrorCode, JSONRPCMessageSchema, type JSONRPCMessage } from '@modelcontextprotocol/sdk/types.js';

const newline = 0x0a;

// MCP over standard input and output: one JSON-RPC message per line. Unlike the SDK's own
// stdio transport, a line that is not JSON, or not a JSON-RPC message, gets the JSON-RPC error
// answer (parse error, invalid request) instead of silence, so a client is never left waiting.
// A line longer than maxLineBytes (the SDK's own limit) is dropped and answered as invalid.
export class LineTransport implements Transport {
  onclose?: () => void;
  onerror?: (error: Error) => void;
  onmessage?: (message: JSONRPCMessage) => void;

  private chunks: Buffer[] = [];
  private buffered = 0;
  private skippingLongLine = false;
  private closed = false;

  constructor(
    private readonly input: Readable = process.stdin,
    private readonly output: Writable = process.stdout,
    private readonly maxLineBytes = STDIO_DEFAULT_MAX_BUFFER_SIZE,
  ) {}

  async start(): Promise<void> {
    this.input.on('data', this.onData);
    this.input.on('end', this.onEnd);
    this.input.on('error', this.onInputError);
  }

  send(message: JSONRPCMessage): Promise<void> {
    return new Promise((resolve) => {
      if (this.output.write(serializeMessage(message))) resolve();
      else this.output.once('drain', resolve);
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
    void this.close();
  };

  private readonly onInputError = (error: Error): void => {
    this.onerror?.(error);
  };

  private take(part: Buffer): void {
    if (this.skippingLongLine || part.length === 0) return;
    if (this.buffered + part.length > this.maxLineBytes) {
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
      this.answerError(null, ErrorCode.InvalidRequest, `Invalid request: a message longer than ${this.maxLineBytes} bytes`);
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

  private answerError(id: string | number | null, code: ErrorCode, message: string): void {
    // JSON-RPC answers an unidentifiable request with a null id, which the SDK's message types
    // do not model; the line is written as JSON-RPC defines it.
    void this.send({ jsonrpc: '2.0', id, error: { code, message } } as unknown as JSONRPCMessage);
  }
}

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function requestId(value: unknown): string | number | null {
  if (!isObject(value)) return null;
  const id = value['id'];
  return typeof id === 'string' || (typeof id === 'number' && Number.isFinite(id)) ? id : null;
}
