import { Server } from '@modelcontextprotocol/sdk/server/index.js';
import { CallToolRequestSchema, ErrorCode, ListToolsRequestSchema, McpError } from '@modelcontextprotocol/sdk/types.js';
import type { Core } from '../../web/src/settings/core';
import { instructions, serverInfo, toolInfo } from './descriptor';
import type { FormModel } from './formModel';
import { inputSchema, outputSchema } from './inputSchema';
import { settingsCatalog } from './settingsCatalog';
import { callSketchTool } from './sketchTool';

// The server answers the handshake at once; the tool requests wait for the core, which loads
// meanwhile.
export function createServer(loadingCore: Promise<Core>, model: FormModel): Server {
  const server = new Server(serverInfo, { capabilities: { tools: {} }, instructions });
  const ready = loadingCore.then((core) => ({ core, catalog: settingsCatalog(core, model) }));

  server.setRequestHandler(ListToolsRequestSchema, async () => {
    const { catalog } = await ready;
    return {
      tools: [{ ...toolInfo, inputSchema: inputSchema(catalog), outputSchema }],
    };
  });

  // Registered with the method alone: the SDK then checks the parameters itself and answers
  // bad ones as invalid parameters, where a full schema here would make them internal errors.
  server.setRequestHandler(CallToolRequestSchema.pick({ method: true }).passthrough(), async (raw) => {
    const request = CallToolRequestSchema.parse(raw);
    if (request.params.name !== toolInfo.name) {
      throw new McpError(ErrorCode.InvalidParams, `Unknown tool: ${request.params.name}`);
    }
    const { core, catalog } = await ready;
    return callSketchTool(core, model, catalog, request.params.arguments);
  });

  return server;
}
