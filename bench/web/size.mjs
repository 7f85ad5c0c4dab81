// What a first visit transfers: every file of the site, gzipped as a server
// would send it.
//   node size.mjs SITE
import {readFileSync} from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [site] = process.argv.slice(2);
const files = ['index.html', 'Doverar.js', 'Doverar.wasm', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'sw.js'];
let raw = 0, gzipped = 0;
for (const file of files) {
  const data = readFileSync(path.join(site, file));
  raw += data.length;
  gzipped += zlib.gzipSync(data, {level: 9}).length;
}
console.log(`size     ${(raw / 1024).toFixed(1)} KB, gzipped ${(gzipped / 1024).toFixed(1)} KB (goal <= 200 KB)`);
