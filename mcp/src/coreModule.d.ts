declare module '@motoquill-core/motoquill-core.mjs' {
  const createMotoquillCore: (options: {
    wasmBinary: Uint8Array;
    print: (text: string) => void;
    printErr: (text: string) => void;
  }) => Promise<import('../../web/src/settings/coreModule').CoreModule>;
  export default createMotoquillCore;
}
