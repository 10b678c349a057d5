// Where a saved project went, as the page says it afterwards. The window's host sends the file's
// name and folder in this event once the file is written; a browser tells the page nothing.
export const hostSavedEvent = 'motoquill-saved';

export interface HostSaved {
  file: string;
  folder: string | null;
}

export const savedMessage = ({ file, folder }: HostSaved): string =>
  folder === null ? `Saved ${file} to your browser's downloads.` : `Saved ${file} to ${folder}.`;
