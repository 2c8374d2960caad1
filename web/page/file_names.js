// The desktop window's two name rules, for the names a browser hands over
// (a name without folder; a folder part, if any, ends at "/").

export function nameWithoutFolder(path) {
  const slash = path.lastIndexOf('/');
  return slash < 0 ? path : path.slice(slash + 1);
}

export function replaceExtension(name, extension) {
  for (let i = name.length - 1; i >= 0; i--) {
    if (name[i] === '.') return name.slice(0, i) + extension;
    if (name[i] === '/') break;
  }
  return name + extension;
}

// The proposal in the save dialog: the opened file's name without extension.
export function saveProposal(openedName) {
  return replaceExtension(nameWithoutFolder(openedName), '');
}

const ROUTE_EXTENSION = '.rte';

function extensionOf(name) {
  const dot = name.lastIndexOf('.');
  return dot < 0 ? '' : name.slice(dot);
}

// The name written for a confirmed one: an offered extension (".rte",
// ".txt", a bare ".") becomes ".rte"; any other name gets ".rte" added.
export function saveTargetName(confirmed) {
  const extension = extensionOf(nameWithoutFolder(confirmed)).toLowerCase();
  if (extension === '.' || extension === ROUTE_EXTENSION || extension === '.txt') {
    return replaceExtension(confirmed, ROUTE_EXTENSION);
  }
  return confirmed + ROUTE_EXTENSION;
}

// An error box's message ends in "." unless it ends in a sign that needs none.
export function messageWithPeriod(message) {
  if (message.length > 0 && message.charCodeAt(message.length - 1) > 46) return message + '.';
  return message;
}
