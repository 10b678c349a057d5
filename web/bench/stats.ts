// Nearest-rank percentile.
export function percentile(values: readonly number[], p: number): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)] ?? NaN;
}

export interface Summary {
  median: number;
  p95: number;
  // Where the clock is coarse (1 ms), the mean still tells small differences apart.
  mean: number;
}

export function summary(values: readonly number[]): Summary {
  return { median: percentile(values, 50), p95: percentile(values, 95), mean: values.reduce((sum, v) => sum + v, 0) / values.length };
}
