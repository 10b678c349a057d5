// Offers a text (or bytes) as a file download. The object URL lives only until the click has been
// handed to the browser (or the web view), which takes its own reference.
export function offerDownload(content: string | Uint8Array<ArrayBuffer>, fileName: string, mediaType: string): void {
  const url = URL.createObjectURL(new Blob([content], { type: mediaType }));
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.click();
  setTimeout(() => URL.revokeObjectURL(url), 0);
}
