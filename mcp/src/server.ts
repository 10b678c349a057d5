import { Server } from '@modelcontextprotocol/sdk/server/index.js';
import {
  CallToolRequestSchema,
  ErrorCode,
  ListToolsRequestSchema,
  McpError,
  type CallToolRequest,
} from '@modelcontextprotocol/sdk/types.js';
import type { Core } from '../../web/src/settings/core';
import { instructions, projectToolInfo, serverInfo, toolInfo } from './descriptor';
import { inputSchema, outputSchema } from './inputSchema';
import { ProjectTool, projectOutputSchema } from './projectTool';
import { settingsCatalog } from './settingsCatalog';
import { SketchTool } from './sketchTool';

// The server answers the handshake at once; the tool requests wait for the core, which loads
// meanwhile.
export function createServer(loadingCore: Promise<Core>): Server {
  const server = new Server(serverInfo, { capabilities: { tools: {} }, instructions });
  const ready = loadingCore.then((core) => {
    const catalog = settingsCatalog(core);
    const tool = new SketchTool(core, catalog);
    return { catalog, tool, projectTool: new ProjectTool(core, catalog, tool) };
  });

  server.setRequestHandler(ListToolsRequestSchema, async () => {
    const { catalog, projectTool } = await ready;
    return {
      tools: [
        { ...toolInfo, inputSchema: inputSchema(catalog), outputSchema },
        { ...projectToolInfo, inputSchema: projectTool.inputSchema(), outputSchema: projectOutputSchema },
      ],
    };
  });

  // Registered with the method alone: the SDK's server checks the parameters against the full
  // schema before this handler runs and answers bad ones as invalid parameters, where the full
  // schema here would make them internal errors.
  server.setRequestHandler(CallToolRequestSchema.pick({ method: true }).passthrough(), async (checked) => {
    const request = checked as unknown as CallToolRequest;
    if (request.params.name !== toolInfo.name && request.params.name !== projectToolInfo.name) {
      throw new McpError(ErrorCode.InvalidParams, `Unknown tool: ${request.params.name}`);
    }
    const { tool, projectTool } = await ready;
    return (request.params.name === toolInfo.name ? tool : projectTool).call(request.params.arguments);
  });

  return server;
}
