// Writes the module with the WebAssembly core inside as base64, so that a
// page can carry it in one file: node embed_wasm.mjs WASM MODULE OUT
import { readFileSync, writeFileSync } from "node:fs";

const [wasmFile, moduleFile, outFile] = process.argv.slice(2);
const placeholder = '"@RTE_CORE_WASM_BASE64@"';
const source = readFileSync(moduleFile, "utf8");
if (!source.includes(placeholder))
  throw new Error(`${moduleFile} has no ${placeholder}`);
const base64 = readFileSync(wasmFile).toString("base64");
writeFileSync(outFile, source.replace(placeholder, JSON.stringify(base64)));
