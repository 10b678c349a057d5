// Who the server is and what it says about itself: the page's published descriptor is the one
// home of these texts, and the package's manifest of the version.
import descriptor from '../../web/public/mcp.json';
import manifest from '../package.json';

function toolNamed(name: string): { name: string; title: string; description: string } {
  const tool = descriptor.tools.find((t) => t.name === name);
  if (!tool) throw new Error(`mcp.json does not describe the tool ${name}`);
  return tool;
}
const tool = toolNamed('generate_simplefoc_code');

export const serverInfo = {
  name: descriptor.name,
  title: descriptor.title,
  version: manifest.version,
  description: descriptor.description,
  websiteUrl: descriptor.websiteUrl,
};

export const instructions = descriptor.instructions;

// The tools only compute: they read and change nothing outside the server, the same
// arguments always give the same answer, and they reach nothing beyond their own core.
function toolInfoOf(tool: { name: string; title: string; description: string }) {
  return {
    name: tool.name,
    title: tool.title,
    description: tool.description,
    annotations: { title: tool.title, readOnlyHint: true, destructiveHint: false, idempotentHint: true, openWorldHint: false },
  };
}

export const toolInfo = toolInfoOf(tool);
export const projectToolInfo = toolInfoOf(toolNamed('generate_simplefoc_project'));
