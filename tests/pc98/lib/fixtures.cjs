// What the PC-9800 tests put on C: and compare with: the executables of
// the build, a user's function-key table, a tag file, the hand-off area's
// records, and the host edition run with the same keys.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const BUILD = process.env.KO_BUILD_DIR || path.join(__dirname, '..', '..', '..', 'build');

// The user's programs in build/dos, the test drivers in build/tests/dos.
function exe(name) {
  const driver = path.join(BUILD, 'tests', 'dos', name);
  const file = fs.existsSync(driver) ? driver : path.join(BUILD, 'dos', name);
  if (!fs.existsSync(file)) throw new Error(`${file} is missing: build the DOS executables first`);
  return fs.readFileSync(file);
}

// KODRV and KOJRUN on C:, with TMP=C:\TMP.
function jumperFiles(extra = {}) {
  return { 'KODRV.EXE': exe('KODRV.EXE'), 'KOJRUN.EXE': exe('KOJRUN.EXE'), 'TMP/KEEP': '', ...extra };
}
const TMP_LINES = ['SET TMP=C:\\TMP'];

// A user's definitions in the 786-byte layout of INT DCh CL=0Ch/0Dh:
// 45 function keys of 16 bytes (FEh, a 5-byte label, what the key sends)
// and 11 editing keys of 6 bytes, every entry different.
function userKeys() {
  const b = Buffer.alloc(786);
  const fkey = (at, n) => {
    b[at] = 0xfe;
    b.write(`u${String(n).padStart(2, '0')}  `, at + 1, 'latin1');
    b.write(`DIR /W${n % 10}\r`, at + 6, 'latin1');
  };
  for (let i = 0; i < 30; i++) fkey(i * 16, i + 1);
  for (let i = 0; i < 11; i++) b.write(`e${String(i).padStart(2, '0')}\r`, 480 + i * 6, 'latin1');
  for (let i = 0; i < 15; i++) fkey(546 + i * 16, 31 + i);
  return b;
}

// The records of a hand-off area dump (S:0080 on, 192 bytes): length byte
// and text each, up to the record of length 0.
function areaRecords(area) {
  const out = [];
  for (let at = 0; at < area.length;) {
    const n = area[at];
    if (n === 0) return out;
    if (n === 0xee && out.length === 0 && area.every((x) => x === 0xee)) return out;
    out.push(area.toString('latin1', at + 1, at + 1 + n).replace(/\r\n$/, ''));
    at += 1 + n;
  }
  out.push('(no end record)');
  return out;
}

// The host edition's launcher running kojrun with the bytes of keys typed,
// drive C: a fresh folder with TMP: its area dump as 192 bytes.
function hostArea(args, keys, env = {}) {
  const c = fs.mkdtempSync(path.join(os.tmpdir(), 'pc98-host-'));
  try {
    fs.mkdirSync(path.join(c, 'TMP'));
    const out = execFileSync(path.join(BUILD, 'launcher'), ['--hex', path.join(BUILD, 'kojrun'), ...args], {
      cwd: c, input: Buffer.from(keys, 'latin1'), timeout: 20000,
      env: { PATH: process.env.PATH, DOSDRIVE_C: c, TMP: 'C:\\TMP', ...env },
      stdio: ['pipe', 'pipe', 'ignore'],
    });
    const hex = out.toString('latin1').match(/\b[0-9a-fA-F]{2}\b/g) || [];
    return Buffer.from(hex.slice(-192).join(''), 'hex');
  } finally {
    fs.rmSync(c, { recursive: true, force: true });
  }
}

module.exports = { BUILD, exe, jumperFiles, TMP_LINES, userKeys, areaRecords, hostArea };
