import { Server } from '@modelcontextprotocol/sdk/server/index.js';
import {
  CallToolRequestSchema,
  ErrorCode,
  GetPromptRequestSchema,
  ListPromptsRequestSchema,
  ListResourcesRequestSchema,
  ListToolsRequestSchema,
  McpError,
  ReadResourceRequestSchema,
  type CallToolRequest,
} from '@modelcontextprotocol/sdk/types.js';
import type { Core } from '../../web/src/settings/core';
import { BoardChecks } from './boardChecks';
import { CheckedSettings } from './checkedSettings';
import { instructions, projectToolInfo, serverInfo, toolInfo } from './descriptor';
import { appliesText, kindsText, outputSchema } from './inputSchema';
import { ProjectTool, projectOutputSchema } from './projectTool';
import { setUpPrompt, setUpPromptText } from './prompts';
import { resourceText, resources } from './resources';
import { settingsCatalog } from './settingsCatalog';
import { SketchTool } from './sketchTool';

// The server answers the handshake at once; the requests that need the core wait for it,
// which loads meanwhile.
export function createServer(loadingCore: Promise<Core>): Server {
  const server = new Server(serverInfo, { capabilities: { tools: {}, resources: {}, prompts: {} }, instructions });
  const ready = loadingCore.then((core) => {
    const catalog = settingsCatalog(core);
    const boards = new BoardChecks(core);
    const settings = new CheckedSettings(core, catalog);
    return { catalog, tool: new SketchTool(settings, catalog, boards), projectTool: new ProjectTool(core, catalog, settings, boards) };
  });

  server.setRequestHandler(ListToolsRequestSchema, async () => {
    const { tool, projectTool, catalog } = await ready;
    // The settings are described once, in the sketch tool's schema, with what code values take.
    const settingsNote = `Settings left out keep their defaults (an empty text, no choice). ${kindsText(catalog)}\n${appliesText(catalog)}`;
    const projectNote =
      `Beside board, kind and name it takes every setting of ${toolInfo.name}, as described in that tool's input schema and ` +
      'description, and checks them the same way.';
    return {
      tools: [
        { ...toolInfo, description: `${toolInfo.description} ${settingsNote}`, inputSchema: tool.inputSchema(), outputSchema },
        {
          ...projectToolInfo,
          description: `${projectToolInfo.description} ${projectNote}`,
          inputSchema: projectTool.inputSchema(),
          outputSchema: projectOutputSchema,
        },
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

  server.setRequestHandler(ListResourcesRequestSchema, async () => ({ resources: [...resources] }));

  server.setRequestHandler(ReadResourceRequestSchema, async (request) => {
    const { uri } = request.params;
    const resource = resources.find((each) => each.uri === uri);
    const text = resource ? resourceText(uri, (await ready).catalog) : undefined;
    if (!resource || text === undefined) throw new McpError(ErrorCode.InvalidParams, `Unknown resource: ${uri}`);
    return { contents: [{ uri, mimeType: resource.mimeType, text }] };
  });

  server.setRequestHandler(ListPromptsRequestSchema, async () => ({ prompts: [setUpPrompt] }));

  server.setRequestHandler(GetPromptRequestSchema, async (request) => {
    if (request.params.name !== setUpPrompt.name) throw new McpError(ErrorCode.InvalidParams, `Unknown prompt: ${request.params.name}`);
    const hardware = request.params.arguments?.['hardware'];
    const { catalog } = await ready;
    return {
      description: setUpPrompt.description,
      messages: [
        { role: 'user' as const, content: { type: 'text' as const, text: setUpPromptText(catalog, hardware?.trim() || undefined) } },
      ],
    };
  });

  return server;
}
