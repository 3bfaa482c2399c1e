// The release's disk images on the emulated machines: the PC-9800 2HD
// image (.hdm and .fdi) on the PC-9800 and the 1.44 MB image on DOS/V,
// mounted as drive A:. From A:, the README's first example (KOLAUNCH
// KOJRUN C:\TMP\KOTMP.TAG 12) opens the editor through a VANE.BAT that
// records its arguments, and KOTUNE, copied with KOJRUN.EXE and the sample
// KO.CFG to the writable C:, puts back the default colours.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { Machine } = require('./lib/machine.cjs');
const { BUILD, exe } = require('./lib/fixtures.cjs');
const { sjis } = require('./lib/texts.cjs');

const SOURCE = path.join(__dirname, '..', '..');
// Line 12 is a hit under the separator of C:\SRC\MAIN.C.
const TAG = '----------------- C:\\SRC\\MAIN.C\r\n' +
  Array.from({ length: 11 }, (_, i) => `${(i + 1) * 10}: line ${i + 1}\r\n`).join('');
const COLSTART = 0xa90a;            // "colstart" in KOJRUN.EXE
const WINBOX = COLSTART + 27 + 17 * 34;  // the value of item 35, winbox

// The release, made as the dist target makes it, into a scratch folder.
function release() {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), 'ko-release-'));
  execFileSync('python3', [path.join(SOURCE, 'dist', 'make_dist.py'), out, '1.28', SOURCE,
    ...['KOJRUN.EXE', 'KOTUNE.EXE', 'KOLAUNCH.EXE'].map((n) => path.join(BUILD, 'dos', n))]);
  const files = {};
  for (const n of fs.readdirSync(out)) files[n] = fs.readFileSync(path.join(out, n));
  fs.rmSync(out, { recursive: true, force: true });
  return files;
}

function valueAt(exeBytes, at) {
  return exeBytes.toString('latin1', at, exeBytes.indexOf(0, at));
}

const images = release();
const RUNS = [
  { kind: 'pc98', image: 'kojrun-1.28-pc98.hdm' },
  { kind: 'pc98', image: 'kojrun-1.28-pc98.fdi' },
  { kind: 'dosv', image: 'kojrun-1.28-at.img' },
];

for (const { kind, image } of RUNS) {
  test(`${kind}, ${image} as A:: the README's jump through KOLAUNCH and KOTUNE on a copy`, async () => {
    // KOJRUN.EXE with another winbox, which the sample KO.CFG sets back.
    // The emulator tells the image's form by its extension.
    const disk = `DISK${path.extname(image).toUpperCase()}`;
    const changed = Buffer.from(exe('KOJRUN.EXE'));
    Buffer.from('33;1\0', 'latin1').copy(changed, WINBOX);
    const m = await Machine.start({
      kind,
      files: {
        [disk]: images[image], 'TMP/KOTMP.TAG': TAG, 'VANE.BAT': '@ECHO %1 %2 %3 %4> C:\\VANE.TXT\r\n',
        'TUNE/KOJRUN.EXE': changed,
      },
      lines: ['SET TMP=C:\\TMP', 'SET PATH=A:\\;C:\\;Z:\\', `IMGMOUNT A: ${disk} -t floppy`, 'A:',
        'KOLAUNCH KOJRUN C:\\TMP\\KOTMP.TAG 12', 'IF NOT ERRORLEVEL 1 ECHO 0> C:\\EL.TXT', 'C:',
        'COPY A:\\KOTUNE.EXE TUNE', 'COPY A:\\KO.CFG TUNE', 'TUNE\\KOTUNE > TUNE.TXT',
        'IF NOT ERRORLEVEL 1 ECHO 0> C:\\ELT.TXT'],
    });
    try {
      await m.waitExit(60000);
      assert.strictEqual((await m.readFile('VANE.TXT')).toString().trim(), 'C:\\SRC\\MAIN.C -EJ -J110',
        "the editor's arguments");
      assert.strictEqual((await m.readFile('EL.TXT')).toString().trim(), '0', 'KOLAUNCH and KOJRUN end with 0');
      const tuned = await m.readFile('TUNE/KOJRUN.EXE');
      assert.strictEqual(valueAt(tuned, WINBOX), '36', 'winbox back to its default from the sample KO.CFG');
      assert.ok((await m.readFile('TUNE.TXT')).includes(sjis('を更新しました。')), "KOTUNE's report");
      assert.strictEqual((await m.readFile('ELT.TXT')).toString().trim(), '0', 'KOTUNE ends with 0');
    } finally {
      await m.close();
    }
  });
}
