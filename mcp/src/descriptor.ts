// Who the server is and what it says about itself: the page's published descriptor is the one
// home of these texts, and the package's manifest of the version.
import descriptor from '../../web/public/mcp.json';
import manifest from '../package.json';

const [tool] = descriptor.tools;
if (!tool) throw new Error('mcp.json describes no tool');

export const serverInfo = {
  name: descriptor.name,
  title: descriptor.title,
  version: manifest.version,
  description: descriptor.description,
  websiteUrl: descriptor.websiteUrl,
};

export const instructions = descriptor.instructions;

// The tool only computes: it reads and changes nothing outside the server, the same
// arguments always give the same answer, and it reaches nothing beyond its own core.
export const toolInfo = {
  name: tool.name,
  title: tool.title,
  description: tool.description,
  annotations: { title: tool.title, readOnlyHint: true, destructiveHint: false, idempotentHint: true, openWorldHint: false },
};
