declare module '@motoquill-core/motoquill-core.mjs' {
  const createMotoquillCore: import('./coreModule').CoreFactory;
  export default createMotoquillCore;
}
