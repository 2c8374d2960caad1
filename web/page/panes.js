// The two text panes: CodeMirror editors with line numbers, the loss marks
// (gutter and line colour), the upper pane's lost text highlighted and the
// lower pane's marks of lines outside the 4.2 layout, kept as the user types.
import { EditorState, StateField, StateEffect, RangeSet, RangeSetBuilder, Annotation, Transaction } from '@codemirror/state';
import { EditorView, Decoration, GutterMarker, gutter, lineNumbers, keymap, drawSelection,
  highlightActiveLine } from '@codemirror/view';
import { history, historyKeymap, defaultKeymap, undo, isolateHistory } from '@codemirror/commands';

// A symbol in the mark gutter; the spacer has no class, so it only holds
// the gutter's width.
class SymbolMarker extends GutterMarker {
  constructor(className, symbol) {
    super();
    this.className = className;
    this.symbol = symbol;
  }

  eq(other) {
    return other.className === this.className && other.symbol === this.symbol;
  }

  toDOM() {
    const mark = document.createElement('span');
    if (this.className) mark.className = this.className;
    mark.textContent = this.symbol;
    return mark;
  }
}
const lossMarker = new SymbolMarker('mark-loss', '●');
const layoutMarker = new SymbolMarker('mark-layout', '▲');
const lossLine = Decoration.line({ class: 'cm-lossLine' });
const lostText = Decoration.mark({ class: 'cm-lostText' });

// Marks set from a conversion; the layout marks follow the typing.
const setLosses = StateEffect.define();
const setLayout = StateEffect.define();
// A text put in by the program, not typed: it neither counts as a hand
// change nor as an upper change.
export const programmatic = Annotation.define();

function lineStarts(doc, lines) {
  const starts = [];
  for (const n of lines) {
    if (n >= 1 && n <= doc.lines) starts.push(doc.line(n).from);
  }
  starts.sort((a, b) => a - b);
  return starts;
}

function buildSet(starts, value) {
  const builder = new RangeSetBuilder();
  let last = -1;
  for (const at of starts) {
    if (at !== last) builder.add(at, at, value);
    last = at;
  }
  return builder.finish();
}

const marksField = StateField.define({
  create: () => ({ lossGutter: RangeSet.empty, lossLines: Decoration.none, lost: Decoration.none,
    layout: RangeSet.empty }),
  update(marks, tr) {
    let { lossGutter, lossLines, lost, layout } = marks;
    if (tr.docChanged) {
      lossGutter = lossGutter.map(tr.changes);
      lossLines = lossLines.map(tr.changes);
      lost = lost.map(tr.changes);
      layout = layout.map(tr.changes);
    }
    for (const effect of tr.effects) {
      if (effect.is(setLosses)) {
        const doc = tr.state.doc;
        const starts = lineStarts(doc, effect.value.lines);
        lossGutter = buildSet(starts, lossMarker);
        lossLines = buildSet(starts, lossLine);
        const ranges = [];
        for (const { line, from, to } of effect.value.ranges) {
          if (line < 1 || line > doc.lines) continue;
          const l = doc.line(line);
          const a = Math.min(l.from + from, l.to);
          const b = Math.min(l.from + to, l.to);
          if (b > a) ranges.push(lostText.range(a, b));
        }
        ranges.sort((x, y) => x.from - y.from);
        lost = Decoration.set(ranges);
      } else if (effect.is(setLayout)) {
        layout = effect.value;
      }
    }
    return { lossGutter, lossLines, lost, layout };
  },
  provide: (field) => [
    EditorView.decorations.from(field, (marks) => marks.lossLines),
    EditorView.decorations.from(field, (marks) => marks.lost),
  ],
});

const marksGutter = gutter({
  class: 'cm-marks',
  markers: (view) => {
    const marks = view.state.field(marksField);
    return [marks.lossGutter, marks.layout];
  },
  initialSpacer: () => new SymbolMarker('', '●'),
});

// Lines of the changed ranges, checked again against the layout.
function layoutAfterTyping(isLineInLayout) {
  return EditorState.transactionExtender.of((tr) => {
    if (!tr.docChanged || tr.annotation(programmatic)) return null;
    const doc = tr.newDoc;
    let layout = tr.startState.field(marksField).layout.map(tr.changes);
    tr.changes.iterChangedRanges((fromA, toA, fromB, toB) => {
      const first = doc.lineAt(fromB);
      const last = doc.lineAt(toB);
      layout = layout.update({ filter: () => false, filterFrom: first.from, filterTo: last.to });
      const add = [];
      for (let n = first.number; n <= last.number; n++) {
        const line = doc.line(n);
        // After the last line break there is no line to check.
        if (n === doc.lines && line.length === 0 && n > 1) continue;
        if (!isLineInLayout(line.text)) add.push(layoutMarker.range(line.from));
      }
      if (add.length) layout = layout.update({ add, sort: true });
    });
    return { effects: setLayout.of(layout) };
  });
}

const paneExtensions = new WeakMap();

// What is typed, pasted or dropped is kept as the window's editor keeps it
// (a character Windows-1252 lacks becomes "?" at once, as the pane shows it).
function keptInput(keptText) {
  return EditorState.transactionFilter.of((tr) => {
    if (!tr.docChanged || !tr.isUserEvent('input')) return tr;
    let changed = false;
    const changes = [];
    tr.changes.iterChanges((fromA, toA, fromB, toB, inserted) => {
      const text = inserted.toString();
      const kept = text ? keptText(text).replaceAll('\r\n', '\n') : text;
      if (kept !== text) changed = true;
      changes.push({ from: fromA, to: toA, insert: kept });
    });
    if (!changed) return tr;
    const kept = tr.startState.changes(changes);
    // The caret after what was put in, as with the text typed.
    return { changes: kept, selection: tr.startState.selection.map(kept, 1),
      annotations: Transaction.userEvent.of(tr.annotation(Transaction.userEvent)), scrollIntoView: true };
  });
}

// Editor of one pane. onChange(viewUpdate) for typed and programmatic changes.
export function createPane({ parent, name, onDocChange, onCaret, onFocus, isLineInLayout, keptText }) {
  const extensions = [
    lineNumbers(),
    marksGutter,
    marksField,
    history(),
    drawSelection(),
    highlightActiveLine(),
    keymap.of([...defaultKeymap, ...historyKeymap]),
    EditorView.contentAttributes.of({ 'aria-label': name }),
    EditorView.updateListener.of((update) => {
      if (update.docChanged) onDocChange?.(update);
      if (update.docChanged || update.selectionSet) onCaret?.(update.view);
      if (update.focusChanged && update.view.hasFocus) onFocus?.(update.view);
    }),
  ];
  if (isLineInLayout) extensions.push(layoutAfterTyping(isLineInLayout));
  if (keptText) extensions.push(keptInput(keptText));
  const view = new EditorView({ state: EditorState.create({ doc: '', extensions }), parent });
  paneExtensions.set(view, extensions);
  return view;
}

// Text put in by the program; kept for undo when asked, as the desktop
// window keeps a replaced lower text for Strg+Z.
export function replaceText(view, text, { keepForUndo = false } = {}) {
  const length = view.state.doc.length;
  if (keepForUndo) {
    view.dispatch({ changes: { from: 0, to: length, insert: text }, selection: { anchor: 0 },
      annotations: [programmatic.of(true), isolateHistory.of('full')], scrollIntoView: true });
  } else {
    // A new state: no undo history, no work mapping old marks.
    view.setState(EditorState.create({ doc: text, extensions: paneExtensions.get(view) }));
  }
}

export function markLosses(view, lines, ranges = []) {
  view.dispatch({ effects: setLosses.of({ lines, ranges }) });
}

export function markLayout(view, lines) {
  view.dispatch({ effects: setLayout.of(buildSet(lineStarts(view.state.doc, lines), layoutMarker)) });
}

// The number of lines outside the layout and the first few of them.
export function layoutMarks(view, firstFew) {
  const set = view.state.field(marksField).layout;
  const doc = view.state.doc;
  let count = 0;
  const first = [];
  for (const cursor = set.iter(); cursor.value; cursor.next()) {
    if (first.length < firstFew) first.push(doc.lineAt(cursor.from).number);
    count++;
  }
  return { count, first };
}

function markedLines(view, withLayout) {
  const marks = view.state.field(marksField);
  const positions = [];
  for (const cursor = marks.lossGutter.iter(); cursor.value; cursor.next()) positions.push(cursor.from);
  if (withLayout) {
    for (const cursor = marks.layout.iter(); cursor.value; cursor.next()) positions.push(cursor.from);
  }
  return positions;
}

// F8 and Umschalt+F8: to the next or previous marked line, at its lost text.
export function goToMark(view, forward, withLayout) {
  const doc = view.state.doc;
  const caretLine = doc.lineAt(view.state.selection.main.head).number;
  let target = 0;
  for (const at of markedLines(view, withLayout)) {
    const n = doc.lineAt(at).number;
    if (forward && n > caretLine && (target === 0 || n < target)) target = n;
    if (!forward && n < caretLine && n > target) target = n;
  }
  if (target === 0) return false;
  const line = doc.line(target);
  let at = line.from;
  const lost = view.state.field(marksField).lost;
  lost.between(line.from, line.to, (from) => {
    at = from;
    return false;
  });
  view.dispatch({ selection: { anchor: at }, scrollIntoView: true });
  view.focus();
  return true;
}

export function caretPlace(view) {
  const head = view.state.selection.main.head;
  const line = view.state.doc.lineAt(head);
  const before = line.text.slice(0, head - line.from);
  let field = 1;
  for (let i = before.indexOf('|'); i >= 0; i = before.indexOf('|', i + 1)) field++;
  return { line: line.number, field };
}

export function lineCount(view) {
  // The empty text has no line; a last line break ends a line, it opens none.
  const doc = view.state.doc;
  if (doc.length === 0) return 0;
  return doc.line(doc.lines).length === 0 ? doc.lines - 1 : doc.lines;
}

export { undo };
