// The conversion core of the desktop programs, compiled to WebAssembly, for
// node and the browser: loadRteCore() gives the functions below. The
// WebAssembly is inside this file (written by web/core/embed_wasm.mjs).
//
// Texts are JS strings; they cross as UTF-8. Every piece of memory handed to
// the core is given back before a call returns.
//
// A warning of the report is { text, upperLine, line }: the first line it
// tells of in the upper pane and the line that became in the lower one, 0
// where there is none (a warning on the whole file; a skipped line; the
// first UTF-8 line, which lost nothing).

const wasmBase64 = "@RTE_CORE_WASM_BASE64@";

// Bytes read and converted at a time: the core never holds a whole file.
const kPiece = 1 << 20;

// A file or pane text of more bytes than this is opened or converted in a
// core of its own, dropped afterwards: WebAssembly's memory grows to a
// call's largest need and never shrinks, and for 1,000,000 lines that need
// is some 400 MB beyond the texts the page keeps.
const kOwnCoreFrom = 8 << 20;

let loading = null;

export function loadRteCore() {
  loading ??= compile().then((module) => makeCore(instantiate(module), () => instantiate(module)));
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

function compile() {
  return WebAssembly.compile(wasmBytes());
}

function instantiate(module) {
  const instance = new WebAssembly.Instance(module, systemStubs(module));
  instance.exports._initialize();
  return instance.exports;
}

// ownCore, where given, makes a fresh core for one large call.
function makeCore(core, ownCore = null) {
  const large = (size) => ownCore && size > kOwnCoreFrom;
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

  // Calls f with the bytes in the core's memory, which f's call gives back
  // itself as soon as it is done with them.
  function handingOver(bytes, f) {
    const at = alloc(bytes.length);
    new Uint8Array(memory(), at, bytes.length).set(bytes);
    return f(at, bytes.length);
  }

  // The same with a text, as UTF-8: written straight into the core's memory
  // where a little more room than the text's length takes it (route texts
  // are nearly all ASCII), else encoded first; the core's memory never
  // shrinks, so it is not asked for three bytes a character.
  function withText(text, f) {
    const room = text.length + (text.length >> 3) + 16;
    const at = alloc(room);
    try {
      const { read, written } = encoder.encodeInto(text, new Uint8Array(memory(), at, room));
      if (read === text.length) return f(at, written);
    } finally {
      core.rte_free(at);
    }
    return withBytes(encoder.encode(text), f);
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

  // The converted file, in one array from the start where it can be: a
  // route line of 13 fields grows by 4 bytes, 5 % of a usual line. When
  // that is not enough the array grows by what the rest of the input is
  // likely to need at the growth so far, so that it is copied seldom.
  class Output {
    constructor(inputSize) {
      this.inputSize = inputSize;
      this.bytes = new Uint8Array(inputSize + Math.ceil(inputSize / 16) + 1024);
      this.used = 0;
    }
    // consumed: the input converted so far, this piece's included.
    append(at, length, consumed) {
      if (this.used + length > this.bytes.length) {
        const growth = (this.used + length) / Math.max(consumed, 1);
        const likely = this.used + length + Math.ceil((this.inputSize - consumed) * growth * 1.05) + 1024;
        const grown = new Uint8Array(Math.max(likely, this.used + length));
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
      warnings: json.warnings,
      briefWarnings: json.briefWarnings,
      lossyLines: json.lossyLines,
      lostRanges: json.lostRanges,
      saveOffered: json.saveOffered,
    };
  }

  function cutOf(json) {
    const cut = json.textCut;
    return cut.nulLine > 0 || cut.utf16 ? json.warnings[0].text : null;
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
          output.append(core.rte_session_output(session), produced, at + n);
        }
        const produced = core.rte_session_finish(session);
        output.append(core.rte_session_output(session), produced, bytes.length);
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
      if (large(bytes.length)) return makeCore(ownCore()).openRouteFile(bytes);
      const [json, lowerText, upperText] = handingOver(bytes, (at, n) =>
        takeBlock(core.rte_open_route_file(at, n), "text", "text"),
      );
      return { upperText, lowerText, cut: cutOf(json), textCut: json.textCut, ...report(json) };
    },

    // F5: the upper pane's text converted.
    convertPaneText(upperText, textCut = { nulLine: 0, droppedBytes: 0, utf16: false }) {
      if (large(upperText.length)) return makeCore(ownCore()).convertPaneText(upperText, textCut);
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

    // One file as the batch dialog converts it: bytes null when the file is
    // taken over unchanged; outcome: the dialog row's text.
    batchConvert(bytes) {
      const [json, written] = withBytes(bytes, (at, n) => takeBlock(core.rte_batch_convert(at, n), "bytes"));
      return { bytes: json.unchanged ? null : written, takenOver: json.takenOver, outcome: json.outcome, warnings: json.warnings, lossy: json.lossy };
    },

    // The run's summary: counts of converted, takenOver, checked,
    // targetExists, failed, lossy, inputs; cancelled, checkOnly.
    batchSummary(counts) {
      const c = { converted: 0, takenOver: 0, checked: 0, targetExists: 0, failed: 0, lossy: 0, inputs: 0, ...counts };
      return takeBlock(core.rte_batch_summary(c.converted, c.takenOver, c.checked, c.targetExists, c.failed, c.lossy,
        c.cancelled ? 1 : 0, c.inputs, c.checkOnly ? 1 : 0))[0];
    },

    // The core's memory in bytes: it grows to the largest need and stays.
    memoryBytes() {
      return memory().byteLength;
    },

    // "Gespeichert: Tour1.rte, 312 Zeilen"
    savedSummary(fileName, lines) {
      return withText(fileName, (at, n) => takeBlock(core.rte_saved_summary(at, n, lines)))[0];
    },
  };
}
