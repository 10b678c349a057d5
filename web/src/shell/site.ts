// Addresses of outside pages the page links to, and the online site's own settings.

// Base of the SimpleFOC library's online documentation; the core's sketch comments use the
// same base, and a unit test keeps the two equal.
export const docsBase = 'https://docs.simplefoc.com';

// The product's online site: the offline download, the assistants' description, the previous
// version and the online version live below it.
export const siteBase = 'https://motoquill.larkfieldlabs.com';
export const sourceUrl = 'https://github.com/larkfieldlabs/motoquill';
export const channelUrl = 'https://www.youtube.com/@larkfieldlabs';
export const donateUrl = 'https://www.paypal.com/donate/?hosted_button_id=MOTOQUILL';
export const feedbackUrl = 'https://formspree.io/f/motoquill';

// The search engine's ownership check of the online site.
export const siteVerification = { name: 'google-site-verification', content: 'motoquill-larkfieldlabs-site-verification' };
