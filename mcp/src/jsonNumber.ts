// A number of a request as the client wrote it. JavaScript's doubles would turn 1.0 into 1,
// 1E+2 into 100 and round 12345678901234567890; the settings import reads the very text a
// settings file would hold, so a call gives the sketch that Import gives for the same values.
export class JsonNumber {
  constructor(readonly text: string) {}

  get value(): number {
    return Number(this.text);
  }

  toJSON(): number {
    return this.value;
  }
}

// A flat object's JSON text, numbers read as JsonNumbers written back as they came.
export function flatJson(members: Readonly<Record<string, unknown>>): string {
  const parts = Object.entries(members).map(
    ([name, value]) => `${JSON.stringify(name)}:${value instanceof JsonNumber ? value.text : JSON.stringify(value)}`,
  );
  return `{${parts.join(',')}}`;
}

// Whether two argument values are the same JSON value.
export function sameValue(a: unknown, b: unknown): boolean {
  if (a instanceof JsonNumber || b instanceof JsonNumber) {
    return a instanceof JsonNumber && b instanceof JsonNumber && a.text === b.text;
  }
  return a === b;
}
