// Put into the page's head, so that the program's wasm is asked for as
// soon as the page is read rather than once its script has arrived and
// run; the layer's side (Page.js) hands this answer to the runtime. Its
// failure is the runtime's to report.
var Module = {wasmFile: '@PAGE_PROGRAM@.wasm'};
Module.wasm = fetch(Module.wasmFile);
Module.wasm.catch(() => {});
