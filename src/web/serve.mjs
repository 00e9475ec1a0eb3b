// A static file server for the site, on 127.0.0.1 only. `make serve` runs it;
// the browser tests start their own on a free port.
//
//   node serve.mjs SITE_DIR [PORT]     (PORT 0 or none: a free port)
//
// Text and wasm go compressed (brotli or gzip, as the browser accepts); every
// answer carries a validator (ETag), so a file the browser holds costs a 304;
// and every answer carries the site's security headers.

import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import zlib from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};
// Already compressed: sent as they are.
const kStored = new Set(['.png']);

// Only the site's own files; the core's wasm needs 'wasm-unsafe-eval'. The
// manifest falls under default-src: a manifest-src of its own would say the
// same, and WebKit reports it as an error.
export const kContentSecurityPolicy = [
  "default-src 'self'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "style-src 'self'",
  "img-src 'self'",
  "connect-src 'self'",
  "worker-src 'self'",
  "object-src 'none'",
  "base-uri 'none'",
  "form-action 'self'",
  "frame-ancestors 'none'",
].join('; ');

// A page holding a policy of its own (the single file, whose scripts are
// inline) is served under that policy, which names its scripts by hash.
function OwnPolicy(body) {
  const found = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(body.toString('utf8'));
  return found ? found[1] : null;
}

// The codings this Node can write, best first. Brotli at quality 5 writes the
// wasm in some 30 ms, within 10 % of quality 11's size at a twentieth of its
// time, so a fresh server answers its first visitor at once.
const kBrotliQuality = 5;
const kCodings = [
  ...(typeof zlib.brotliCompressSync === 'function'
    ? [['br', (body) => zlib.brotliCompressSync(body, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: kBrotliQuality, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length } })]]
    : []),
  ['gzip', (body) => zlib.gzipSync(body, { level: 9 })],
];

// The coding to answer with for an Accept-Encoding header: the accepted one
// of the highest quality, the better of a tie; null for none ("identity").
export function ChooseCoding(header) {
  const qualities = new Map();
  for (const part of (header ?? '').split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const q = parameters.map((p) => /^\s*q=([0-9.]+)\s*$/.exec(p)).find(Boolean);
    qualities.set(name, q ? Number(q[1]) : 1);
  }
  let best = null;
  let bestQuality = 0;
  for (const [coding] of kCodings) {
    const quality = qualities.get(coding) ?? qualities.get('*') ?? 0;
    if (quality > bestQuality) {
      best = coding;
      bestQuality = quality;
    }
  }
  return best;
}

// Whether an If-None-Match header names this ETag (weak comparison).
function Matches(header, etag) {
  if (!header) return false;
  const weak = (tag) => tag.trim().replace(/^W\//, '');
  return header.split(',').some((tag) => tag.trim() === '*' || weak(tag) === weak(etag));
}

// Files as read, with their compressed forms once asked for; read again when
// their size or time changes.
const files = new Map();

async function Load(file) {
  const info = await stat(file);
  if (!info.isFile()) throw new Error('not a file');
  const known = files.get(file);
  if (known && known.size === info.size && known.mtimeMs === info.mtimeMs) return known;
  const body = await readFile(file);
  const entry = {
    size: info.size,
    mtimeMs: info.mtimeMs,
    body,
    tag: createHash('sha256').update(body).digest('base64url').slice(0, 22),
    coded: new Map(),
    policy: extname(file) === '.html' ? OwnPolicy(body) : null,
  };
  files.set(file, entry);
  return entry;
}

function Coded(entry, coding) {
  if (!entry.coded.has(coding)) entry.coded.set(coding, kCodings.find(([name]) => name === coding)[1](entry.body));
  return entry.coded.get(coding);
}

// Serves the files of `root` (GET and HEAD; "/" is index.html). A path that
// leaves the root, or names no file of a known type, is not found. Resolves to
// the listening server once it accepts connections.
export function StartServer(root, port = 0) {
  const base = resolve(root);
  const server = createServer(async (request, response) => {
    const security = {
      'X-Content-Type-Options': 'nosniff',
      'Referrer-Policy': 'no-referrer',
      'Cross-Origin-Opener-Policy': 'same-origin',
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD', ...security }).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      response.writeHead(400, security).end();
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = resolve(join(base, path));
    const extension = extname(file);
    const type = kTypes[extension];
    if (!file.startsWith(base + sep) || !type || path.includes('\0')) {
      response.writeHead(404, security).end();
      return;
    }
    let entry;
    try {
      entry = await Load(file);
    } catch {
      response.writeHead(404, security).end();
      return;
    }
    const coding = kStored.has(extension) ? null : ChooseCoding(request.headers['accept-encoding']);
    // Each coding is a representation of its own, with a tag of its own.
    const etag = `"${entry.tag}${coding ? `-${coding}` : ''}"`;
    const headers = {
      ETag: etag,
      'Cache-Control': 'no-cache',
      ...(kStored.has(extension) ? {} : { Vary: 'Accept-Encoding' }),
      'Content-Security-Policy': entry.policy ?? kContentSecurityPolicy,
      ...security,
    };
    if (Matches(request.headers['if-none-match'], etag)) {
      response.writeHead(304, headers).end();
      return;
    }
    const body = coding ? Coded(entry, coding) : entry.body;
    response.writeHead(200, {
      ...headers,
      'Content-Type': type,
      'Content-Length': body.length,
      ...(coding ? { 'Content-Encoding': coding } : {}),
    });
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const server = await StartServer(root, Number(port ?? 0));
  console.log(`graph2d: http://127.0.0.1:${server.address().port}/  (Ctrl+C ends)`);
}
