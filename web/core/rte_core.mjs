// The conversion core of the desktop programs, compiled to WebAssembly, for
// node and the browser: loadRteCore() gives the functions below. The
// WebAssembly is inside this file (written by web/core/embed_wasm.mjs).
//
// Texts are JS strings; they cross as UTF-8. Every piece of memory handed to
// the core is given back before a call returns.
//
// Not given by the core: the line of a warning (warnings[i].line is 0; the
// window names a warning's lines in its text, and marks the lines in
// lossyLines and lostRanges).

const wasmBase64 = "@RTE_CORE_WASM_BASE64@";

// Bytes read and converted at a time: the core never holds a whole file.
const kPiece = 1 << 20;

let loading = null;

export function loadRteCore() {
  loading ??= instantiate().then((exports) => makeCore(exports));
  return loading;
}

function wasmBytes() {
  const text = atob(wasmBase64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// The core asks nothing of the system; what the C library links in is
// answered "not supported" (ENOSYS), and an abort ends the call.
function systemStubs(module) {
  const imports = {};
  for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
    if (kind !== "function") continue;
    imports[from] ??= {};
    imports[from][name] =
      name === "proc_exit"
        ? (code) => {
            throw new Error(`rte-core beendet (${code})`);
          }
        : () => 52;
  }
  return imports;
}

async function instantiate() {
  const module = await WebAssembly.compile(wasmBytes());
  const instance = await WebAssembly.instantiate(module, systemStubs(module));
  instance.exports._initialize();
  return instance.exports;
}

function makeCore(core) {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder("utf-8");
  const memory = () => core.memory.buffer;

  function alloc(size) {
    const at = core.rte_alloc(size);
    if (!at) throw new RangeError("rte-core: kein Speicher mehr");
    return at;
  }

  // Calls f with the bytes in the core's memory, and gives them back.
  function withBytes(bytes, f) {
    const at = alloc(bytes.length);
    try {
      new Uint8Array(memory(), at, bytes.length).set(bytes);
      return f(at, bytes.length);
    } finally {
      core.rte_free(at);
    }
  }

  // The same with a text, as UTF-8.
  function withText(text, f) {
    const room = text.length * 3;
    const at = alloc(room);
    try {
      const { written } = encoder.encodeInto(text, new Uint8Array(memory(), at, room));
      return f(at, written);
    } finally {
      core.rte_free(at);
    }
  }

  // A result block (web/core/core_api.cpp): JSON first, then parts read as
  // kinds says ("text" or "bytes"); given back once read.
  function takeBlock(block, ...kinds) {
    if (!block) throw new RangeError("rte-core: kein Speicher mehr");
    try {
      const view = new DataView(memory());
      const count = view.getUint32(block, true);
      let at = block + 4 + 4 * count;
      const parts = [];
      for (let i = 0; i < count; ++i) {
        const length = view.getUint32(block + 4 + 4 * i, true);
        const bytes = new Uint8Array(memory(), at, length);
        const kind = i === 0 ? "json" : kinds[i - 1];
        parts.push(kind === "bytes" ? bytes.slice() : kind === "json" ? JSON.parse(decoder.decode(bytes)) : decoder.decode(bytes));
        at += length;
      }
      return parts;
    } finally {
      core.rte_free(block);
    }
  }

  // The output grows in place where it can: most route lines grow by 4 bytes.
  class Output {
    constructor(inputSize) {
      this.bytes = new Uint8Array(inputSize + Math.ceil(inputSize / 8) + 1024);
      this.used = 0;
    }
    append(at, length) {
      if (this.used + length > this.bytes.length) {
        const grown = new Uint8Array(Math.max(this.used + length, this.bytes.length * 2));
        grown.set(this.bytes.subarray(0, this.used));
        this.bytes = grown;
      }
      this.bytes.set(new Uint8Array(memory(), at, length), this.used);
      this.used += length;
    }
    result() {
      return this.bytes.subarray(0, this.used);
    }
  }

  function report(json) {
    return {
      summary: json.summary,
      statusWarning: json.statusWarning,
      warnings: json.warnings.map((text) => ({ line: 0, text })),
      briefWarnings: json.briefWarnings,
      lossyLines: json.lossyLines,
      lostRanges: json.lostRanges,
      saveOffered: json.saveOffered,
    };
  }

  function cutOf(json) {
    const cut = json.textCut;
    return cut.nulLine > 0 || cut.utf16 ? json.warnings[0] : null;
  }

  return {
    // What the window saves after Open and Save without edits.
    convertRouteFile(bytes) {
      const session = core.rte_session_new();
      const piece = alloc(kPiece);
      try {
        const output = new Output(bytes.length);
        for (let at = 0; at < bytes.length; at += kPiece) {
          const n = Math.min(kPiece, bytes.length - at);
          new Uint8Array(memory(), piece, n).set(bytes.subarray(at, at + n));
          const produced = core.rte_session_feed(session, piece, n);
          output.append(core.rte_session_output(session), produced);
        }
        const produced = core.rte_session_finish(session);
        output.append(core.rte_session_output(session), produced);
        const [json] = takeBlock(core.rte_session_report(session));
        return { bytes: output.result(), warnings: json.warnings };
      } finally {
        core.rte_free(piece);
        core.rte_session_delete(session);
      }
    },

    // A file as the window opens it; textCut goes with the upper text to
    // convertPaneText, as the window keeps what the file's pane left out.
    openRouteFile(bytes) {
      const [json, lowerText, upperText] = withBytes(bytes, (at, n) =>
        takeBlock(core.rte_open_route_file(at, n), "text", "text"),
      );
      return { upperText, lowerText, cut: cutOf(json), textCut: json.textCut, ...report(json) };
    },

    // F5: the upper pane's text converted.
    convertPaneText(upperText, textCut = { nulLine: 0, droppedBytes: 0, utf16: false }) {
      const [json, lowerText] = withText(upperText, (at, n) =>
        takeBlock(core.rte_convert_pane_text(at, n, textCut.nulLine, textCut.droppedBytes, textCut.utf16 ? 1 : 0), "text"),
      );
      return { lowerText, ...report(json) };
    },

    // The bytes the window writes for a pane's text.
    savableBytes(text) {
      return withText(text, (at, n) => takeBlock(core.rte_savable_bytes(at, n), "bytes"))[1];
    },

    // What the window's editor keeps of a typed, pasted or dropped text.
    savableText(text) {
      return withText(text, (at, n) => takeBlock(core.rte_savable_text(at, n), "text"))[1];
    },

    linesOutsideLayout(text) {
      return withText(text, (at, n) => takeBlock(core.rte_lines_outside_layout(at, n)))[0];
    },

    isLineInLayout(line) {
      return withText(line, (at, n) => core.rte_is_line_in_layout(at, n) !== 0);
    },

    // "2 Zeilen unten nicht im Format Velko|4.2 (Zeilen 3, 9)"; firstLines:
    // a number or the first (up to three) line numbers.
    layoutWarning(count, firstLines) {
      const first = (Array.isArray(firstLines) ? firstLines : [firstLines]).slice(0, 3);
      return takeBlock(core.rte_layout_warning(count, first.length, first[0] ?? 0, first[1] ?? 0, first[2] ?? 0))[0];
    },

    // "Gespeichert: Tour1.rte, 312 Zeilen"
    savedSummary(fileName, lines) {
      return withText(fileName, (at, n) => takeBlock(core.rte_saved_summary(at, n, lines)))[0];
    },
  };
}
