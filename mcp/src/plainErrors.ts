import { ErrorCode } from '@modelcontextprotocol/sdk/types.js';

// The SDK answers a request whose parameters fail its schema with the schema library's list of
// issues as the message (as an internal error for initialize). An assistant reads one plain
// sentence better: this rewrites such an answer as invalid parameters, naming each parameter.

interface Issue {
  path?: (string | number)[];
  expected?: string;
  message?: string;
}

const kinds: Record<string, string> = { record: 'an object', object: 'an object', string: 'a string', number: 'a number', array: 'a list' };

function issueText(issue: Issue): string {
  const where = issue.path && issue.path.length > 0 ? issue.path.join('.') : 'the request';
  const received = /received (\w+)/.exec(issue.message ?? '')?.[1];
  const expected = issue.expected ? (kinds[issue.expected] ?? issue.expected) : undefined;
  if (expected && received === 'undefined') return `${where} is missing (${expected})`;
  if (expected) return `${where} must be ${expected}${received ? `, not ${received}` : ''}`;
  return `${where}: ${(issue.message ?? 'invalid').replace(/^Invalid input: /, '')}`;
}

function issuesIn(message: string): Issue[] | undefined {
  const at = message.indexOf('[');
  if (at < 0) return undefined;
  try {
    const issues = JSON.parse(message.slice(at)) as unknown;
    return Array.isArray(issues) && issues.length > 0 && issues.every((i) => typeof i === 'object' && i !== null && 'path' in i)
      ? (issues as Issue[])
      : undefined;
  } catch {
    return undefined;
  }
}

export function plainError(error: { code: number; message: string }): { code: number; message: string } {
  if (error.code !== ErrorCode.InvalidParams && error.code !== ErrorCode.InternalError) return error;
  const issues = issuesIn(error.message);
  if (!issues) return error;
  return { code: ErrorCode.InvalidParams, message: `Invalid params: ${issues.map(issueText).join('; ')}.` };
}
