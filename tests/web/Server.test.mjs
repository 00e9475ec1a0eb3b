// serve.mjs as a static server: compression by Accept-Encoding, ETag and 304,
// the security headers and the types, and the paths it refuses.
//
//   node Server.test.mjs SITE_DIR

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import zlib from 'node:zlib';
import { ChooseCoding, StartServer, kContentSecurityPolicy } from '../../src/web/serve.mjs';
import { CoreFiles } from './WebFixture.mjs';

if (!process.argv[2]) throw new Error('usage: node Server.test.mjs SITE_DIR');
const hasBrotli = typeof zlib.brotliDecompressSync === 'function';
// The core's files under their build's names.
const kCore = CoreFiles(resolve(process.argv[2]));

let site, server, port;

before(async () => {
  // A copy, which one test changes.
  site = mkdtempSync(join(tmpdir(), 'graph2d-server-site-'));
  cpSync(resolve(process.argv[2]), site, { recursive: true });
  server = await StartServer(site, 0);
  port = server.address().port;
});

after(() => {
  server?.close();
  if (site) rmSync(site, { recursive: true, force: true });
});

// One request with raw bytes back: {status, headers, body}.
function Get(path, headers = {}, method = 'GET') {
  return new Promise((done, fail) => {
    const asked = request({ host: '127.0.0.1', port, path, method, headers }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(parts) }));
    });
    asked.on('error', fail);
    asked.end();
  });
}

const kDecoders = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync };

// [file, Content-Type]
const kFiles = [
  ['index.html', 'text/html; charset=utf-8'],
  ['graph2d.css', 'text/css; charset=utf-8'],
  ['graph2d.js', 'text/javascript; charset=utf-8'],
  [kCore.js, 'text/javascript; charset=utf-8'],
  [kCore.wasm, 'application/wasm'],
  ['manifest.webmanifest', 'application/manifest+json'],
  ['sw.js', 'text/javascript; charset=utf-8'],
  ['graph2d.svg', 'image/svg+xml'],
];

test('every file comes in the coding asked for, the same bytes once decoded, and smaller', async () => {
  for (const [file, type] of kFiles) {
    const original = readFileSync(join(site, file));
    const tags = new Set();
    for (const coding of [...(hasBrotli ? ['br'] : []), 'gzip', null]) {
      const response = await Get(`/${file}`, coding ? { 'Accept-Encoding': coding } : {});
      assert.equal(response.status, 200, file);
      assert.equal(response.headers['content-type'], type, file);
      assert.equal(response.headers['content-encoding'], coding ?? undefined, `${file} ${coding}`);
      assert.equal(response.headers.vary, 'Accept-Encoding', file);
      assert.equal(Number(response.headers['content-length']), response.body.length, file);
      const body = coding ? kDecoders[coding](response.body) : response.body;
      assert.ok(body.equals(original), `${file} ${coding}: the same bytes`);
      if (coding && original.length > 1000) assert.ok(response.body.length < original.length * 0.8, `${file} ${coding}: ${response.body.length} of ${original.length} bytes`);
      tags.add(response.headers.etag);
    }
    assert.equal(tags.size, hasBrotli ? 3 : 2, `${file}: a tag for each coding`);
  }
});

test('the coding follows Accept-Encoding with its qualities', () => {
  const best = hasBrotli ? 'br' : 'gzip';
  // [header, coding]
  const kHeaders = [
    ['gzip, deflate, br', best],
    ['gzip', 'gzip'],
    ['GZip', 'gzip'],
    ['br;q=0, gzip', 'gzip'],
    ['gzip;q=0.5, br;q=0.4', 'gzip'],
    ['gzip;q=0, br;q=0', null],
    ['*', best],
    ['*;q=0, gzip', 'gzip'],
    ['identity', null],
    ['deflate', null],
    ['', null],
    [undefined, null],
  ];
  for (const [header, coding] of kHeaders) assert.equal(ChooseCoding(header), coding, String(header));
});

test('a tag the browser holds gets 304 with no body; another gets the file', async () => {
  for (const coding of ['gzip', null]) {
    const headers = coding ? { 'Accept-Encoding': coding } : {};
    const first = await Get(`/${kCore.wasm}`, headers);
    const tag = first.headers.etag;
    assert.match(tag, /^"[A-Za-z0-9_-]+"$/);
    // [If-None-Match, status]
    const kValidators = [
      [tag, 304],
      [`W/${tag}`, 304],
      [`"other", ${tag}`, 304],
      ['*', 304],
      ['"other"', 200],
    ];
    for (const [validator, status] of kValidators) {
      const response = await Get(`/${kCore.wasm}`, { ...headers, 'If-None-Match': validator });
      assert.equal(response.status, status, `${coding} ${validator}`);
      if (status === 304) {
        assert.equal(response.body.length, 0);
        assert.equal(response.headers.etag, tag);
        assert.equal(response.headers['cache-control'], 'no-cache');
      }
    }
  }
});

test('a changed file gets a new tag', async () => {
  const before = (await Get('/graph2d.css')).headers.etag;
  writeFileSync(join(site, 'graph2d.css'), `${readFileSync(join(site, 'graph2d.css'), 'utf8')}\n/* changed */\n`);
  const after = await Get('/graph2d.css', { 'If-None-Match': before });
  assert.equal(after.status, 200);
  assert.notEqual(after.headers.etag, before);
  assert.match(after.body.toString(), /changed/);
});

test('every answer carries the security headers; the policy admits only the site and its wasm', async () => {
  for (const path of ['/', `/${kCore.wasm}`, '/missing.html', '/../secret.html']) {
    const response = await Get(path);
    assert.equal(response.headers['x-content-type-options'], 'nosniff', path);
  }
  const page = await Get('/');
  assert.equal(page.headers['content-security-policy'], kContentSecurityPolicy);
  const directives = Object.fromEntries(kContentSecurityPolicy.split('; ').map((part) => [part.split(' ')[0], part.split(' ').slice(1).join(' ')]));
  assert.equal(directives['default-src'], "'self'");
  assert.equal(directives['script-src'], "'self' 'wasm-unsafe-eval'");
  assert.equal(directives['object-src'], "'none'");
  assert.equal(directives['base-uri'], "'none'");
  assert.doesNotMatch(kContentSecurityPolicy, /'unsafe-inline'|'unsafe-eval'/);
});

test('the single file is served under the policy it states, with the hashes of its scripts', async () => {
  const response = await Get('/graph2d-standalone.html');
  const own = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(readFileSync(join(site, 'graph2d-standalone.html'), 'utf8'))[1];
  assert.equal(response.headers['content-security-policy'], own);
  assert.match(own, /script-src 'sha256-/);
});

test('HEAD answers as GET does, without the body', async () => {
  const get = await Get('/', { 'Accept-Encoding': 'gzip' });
  const head = await Get('/', { 'Accept-Encoding': 'gzip' }, 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);
  for (const name of ['content-type', 'content-length', 'content-encoding', 'etag', 'content-security-policy'])
    assert.equal(head.headers[name], get.headers[name], name);
});

test('paths outside the site, of no known type, or malformed are refused', async () => {
  writeFileSync(join(site, 'notes.txt'), 'not part of the site');
  // [path, method, status]
  const kRefused = [
    ['/../secret.html', 'GET', 404],
    ['/%2e%2e/secret.html', 'GET', 404],
    ['/%2e%2e%2fsecret.html', 'GET', 404],
    ['/..%5csecret.html', 'GET', 404],
    ['/index.html%00.html', 'GET', 404],
    ['/notes.txt', 'GET', 404],
    ['/missing.html', 'GET', 404],
    ['/sub/', 'GET', 404],
    ['/%E0%A4%A.html', 'GET', 400],
    ['/', 'POST', 405],
    ['/', 'PUT', 405],
  ];
  for (const [path, method, status] of kRefused) {
    const response = await Get(path, {}, method);
    assert.equal(response.status, status, `${method} ${path}`);
  }
  assert.equal((await Get('/index.html?f=x')).status, 200);
});
