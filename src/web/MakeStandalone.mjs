// Writes graph2d-standalone.html: the site's page with its style sheets, its
// scripts and the core (its wasm inside its JavaScript) in one file, which
// runs from disk without a server. The page keeps a content security policy
// of its own: only these scripts and styles, by their hashes.
//
//   node MakeStandalone.mjs SITE_DIR SINGLE_FILE_CORE_JS OUTPUT

import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [site, core, output] = process.argv.slice(2);
if (!site || !core || !output) {
  console.error('usage: node MakeStandalone.mjs SITE_DIR SINGLE_FILE_CORE_JS OUTPUT');
  process.exit(2);
}

// What a file-only page cannot use: the offline copy, the install manifest,
// and the early start of the core's separate code.
const kLeftOut = new Set(['Offline.js', 'manifest.webmanifest', 'StartCore.js']);
// The core's loader, under its build's name (NameCore.mjs).
const kCoreScript = /^graph2d-core(-[0-9a-f]+)?\.js$/;

const Hash = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;

// A text that would end its element early, or change how the parser reads it,
// cannot be inlined as it stands.
function Inlinable(text, element, name) {
  if (new RegExp(`</${element}|<!--`, 'i').test(text)) throw new Error(`${name}: holds "</${element}" or "<!--"`);
  return text;
}

let page = readFileSync(join(site, 'index.html'), 'utf8');
const scripts = [];
const styles = [];

// Scripts go to the end of the body in their order: there they run after the
// document is read, as the page's deferred scripts do.
page = page.replace(/[ \t]*<script src="([^"]+)"[^>]*><\/script>\n?/g, (element, file) => {
  if (!kLeftOut.has(file)) {
    const path = kCoreScript.test(file) ? core : join(site, file);
    scripts.push(Inlinable(readFileSync(path, 'utf8'), 'script', file));
  }
  return '';
});
page = page.replace(/<link rel="stylesheet" href="([^"]+)">/g, (element, file) => {
  const style = Inlinable(readFileSync(join(site, file), 'utf8'), 'style', file);
  styles.push(style);
  return `<style>${style}</style>`;
});
page = page.replace(/[ \t]*<link rel="manifest" href="([^"]+)">\n?/g, '');
page = page.replace(/<link rel="icon" href="([^"]+\.svg)" type="image\/svg\+xml">/g, (element, file) => {
  const icon = readFileSync(join(site, file)).toString('base64');
  return `<link rel="icon" href="data:image/svg+xml;base64,${icon}" type="image/svg+xml">`;
});
// Hints to fetch files early name files the single file does without.
page = page.replace(/[ \t]*<link rel="(?:preload|modulepreload|prefetch)"[^>]*>\n?/g, '');
// Any other reference to a file of the site would fail from disk.
const left = /<[^>]+\s(?:src|href)="(?!data:|#)[^"]*"/.exec(page);
if (left) throw new Error(`index.html: the single file cannot take ${left[0]}>`);

const policy = [
  "default-src 'none'",
  `script-src ${scripts.map(Hash).join(' ')} 'wasm-unsafe-eval'`,
  `style-src ${styles.map(Hash).join(' ')}`,
  'img-src data:',
  // The core first asks fetch() for its embedded wasm, then decodes it itself.
  'connect-src data:',
  "base-uri 'none'",
  "form-action 'self'",
].join('; ');
page = page.replace(
  '<meta charset="utf-8">',
  `<meta charset="utf-8">\n  <meta http-equiv="Content-Security-Policy" content="${policy}">`,
);
page = page.replace('</body>', `${scripts.map((script) => `<script>${script}</script>\n`).join('')}</body>`);
writeFileSync(output, page);
