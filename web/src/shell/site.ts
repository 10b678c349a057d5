// Addresses of outside pages the page links to.

// Base of the SimpleFOC library's online documentation; the core's sketch comments use the
// same base, and a unit test keeps the two equal.
export const docsBase = 'https://docs.simplefoc.com';
