// Who the server is and what it says about itself: the page's published descriptor is the one
// home of these texts, and the package's manifest of the version.
import descriptor from '../../web/public/mcp.json';
import manifest from '../package.json';

function toolNamed(name: string): { name: string; description: string } {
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

export const toolInfo = { name: tool.name, description: tool.description };

const projectTool = toolNamed('generate_simplefoc_project');
export const projectToolInfo = { name: projectTool.name, description: projectTool.description };
