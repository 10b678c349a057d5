import { strToU8, zipSync, type Zippable } from 'fflate';
import type { Project } from '../../settings/types';

export const projectMediaType = 'application/zip';

// One .zip of the project's folder: its files under their paths (each starting with the
// folder's name), deflated.
export function projectZip(project: Project): { fileName: string; bytes: Uint8Array<ArrayBuffer> } {
  const entries: Zippable = {};
  for (const file of project.files) entries[file.path] = strToU8(file.text);
  return { fileName: `${project.name}.zip`, bytes: zipSync(entries, { level: 6 }) as Uint8Array<ArrayBuffer> };
}
