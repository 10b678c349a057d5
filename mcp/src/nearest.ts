// Edit distance between two names, ignoring case, so that "polepairs" finds "polePairs".
function distance(a: string, b: string): number {
  const x = a.toLowerCase();
  const y = b.toLowerCase();
  let previous = Array.from({ length: y.length + 1 }, (_, j) => j);
  for (let i = 1; i <= x.length; i++) {
    const current = [i];
    for (let j = 1; j <= y.length; j++) {
      const cost = x[i - 1] === y[j - 1] ? 0 : 1;
      current[j] = Math.min(previous[j]! + 1, current[j - 1]! + 1, previous[j - 1]! + cost);
    }
    previous = current;
  }
  return previous[y.length]!;
}

// How far off a guess may be: a third of its letters, and two edits always.
const allowedDistance = (candidate: string): number => Math.max(2, Math.floor(candidate.length / 3));

// The closest of the names, or undefined when even the closest is further off than allowed:
// a guess that far off would mislead. A candidate whose length alone differs by more is not
// measured, so a name far longer than any candidate costs nothing.
export function nearestName(name: string, names: readonly string[]): string | undefined {
  let best: string | undefined;
  let bestDistance = Infinity;
  for (const candidate of names) {
    if (Math.abs(name.length - candidate.length) > allowedDistance(candidate)) continue;
    const d = distance(name, candidate);
    if (d < bestDistance) {
      best = candidate;
      bestDistance = d;
    }
  }
  return best !== undefined && bestDistance <= allowedDistance(best) ? best : undefined;
}
