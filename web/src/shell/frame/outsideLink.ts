// Attributes of a link that opens an outside page in a new window (the desktop host hands such
// links to the system browser) and tells it nothing about this page.
export const newWindow = { target: '_blank', rel: 'noopener noreferrer' } as const;
