// A script of the page run under Node, without a browser: the page's pure
// functions (layout arithmetic, plot links) as the page itself holds them.
// The script runs in a context of its own; `name` is the object it declares.

import { readFileSync } from 'node:fs';
import { createContext, runInContext } from 'node:vm';

export function PageScript(file, name) {
  const context = createContext({});
  runInContext(readFileSync(file, 'utf8'), context, { filename: file });
  return runInContext(name, context);
}
