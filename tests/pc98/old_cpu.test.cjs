// The three programs on an emulated PC-9800 with a 286 and with an 8086:
// each ends at once with errorlevel 1 and the one line saying that a 386
// is needed, and leaves the tag file, the temporary folder and the
// executables as they were.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { Machine } = require('./lib/machine.cjs');
const { heap } = require('./lib/emulator.cjs');
const { exe, TMP_LINES } = require('./lib/fixtures.cjs');
const { pc98Cells } = require('./lib/screen.cjs');
const { sjis } = require('./lib/texts.cjs');

const MESSAGE = '386以上のCPUが必要です！';
const TAG = '----------------- C:\\SRC\\MAIN.C\r\n123: foo\r\n77: bar\r\n';

// Each run's errorlevel as 0, 1 or 2+ into EL.TXT, one line a run.
function runs(commands) {
  const out = [];
  for (const c of commands) {
    out.push(c, 'IF NOT ERRORLEVEL 1 ECHO 0 >> EL.TXT', 'IF ERRORLEVEL 1 IF NOT ERRORLEVEL 2 ECHO 1 >> EL.TXT',
      'IF ERRORLEVEL 2 ECHO 2+ >> EL.TXT');
  }
  return out;
}

// Where the text's cells stand in the text video memory: the words of its
// characters in a row, a double-width one as left and right half.
function onScreen(heap, text) {
  const want = pc98Cells(sjis(text));
  const first = Buffer.alloc(6);
  want.slice(0, 3).forEach((w, i) => first.writeUInt16LE(w, 2 * i));
  for (let i = heap.indexOf(first); i >= 0; i = heap.indexOf(first, i + 1)) {
    const ok = want.every((w, k) => {
      const got = heap.readUInt16LE(i + 2 * k);
      return got === w || (k > 0 && (w & 0x80) && got === want[k - 1]);
    });
    if (ok) return true;
  }
  return false;
}

for (const cputype of ['286', '8086']) {
  test(`cputype=${cputype}: KOJRUN, KOLAUNCH and KOTUNE stop with errorlevel 1 and the message`, async () => {
    // The emulator's 8086 mode ends its backend with "table index is out
    // of bounds" when the shell exits, also with no program run at all, and
    // sets the process's exit code; every result of the run is checked
    // from its files below, so the code is kept as it was before it.
    const exitCode = process.exitCode;
    const files = {
      'KOJRUN.EXE': exe('KOJRUN.EXE'), 'KOTUNE.EXE': exe('KOTUNE.EXE'), 'KOLAUNCH.EXE': exe('KOLAUNCH.EXE'),
      'KOTMP.TAG': TAG, 'KO.CFG': 'edleft=7\r\n', 'TMP/KEEP': '',
    };
    const m = await Machine.start({
      cputype,
      files,
      lines: [...TMP_LINES, 'CLS', ...runs(['KOJRUN.EXE KOTMP.TAG 2', 'KOLAUNCH.EXE KOJRUN.EXE KOTMP.TAG 2',
        'KOTUNE.EXE > TUNE.TXT']), 'DIR /B TMP > TMPDIR.TXT'],
    });
    try {
      await m.waitFor(() => onScreen(heap(), MESSAGE), 'the message on the screen');
      await m.waitExit();
      assert.deepStrictEqual((await m.readFile('EL.TXT')).toString().split(/\s+/).filter(Boolean), ['1', '1', '1']);
      assert.deepStrictEqual(await m.readFile('TUNE.TXT'), sjis(`${MESSAGE}\r\n\x07`), "KOTUNE's line on its output");
      assert.deepStrictEqual((await m.readFile('KOTMP.TAG')).toString('latin1'), TAG, 'the tag file untouched');
      assert.deepStrictEqual((await m.readFile('TMPDIR.TXT')).toString().split(/\s+/).filter(Boolean), ['KEEP'],
        'no cache file');
      for (const name of ['KOJRUN.EXE', 'KOTUNE.EXE'])
        assert.ok((await m.readFile(name)).equals(files[name]), `${name} untouched`);
    } finally {
      await m.close();
      if (cputype === '8086') process.exitCode = exitCode;
    }
  });
}
