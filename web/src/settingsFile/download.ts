// Offers a text as a file download. The object URL lives only until the click has been
// handed to the browser (or the web view), which takes its own reference.
export function offerDownload(text: string, fileName: string, mediaType: string): void {
  const url = URL.createObjectURL(new Blob([text], { type: mediaType }));
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.click();
  setTimeout(() => URL.revokeObjectURL(url), 0);
}
