// Frame styles of KOJRUN.EXE's dialog on the emulated PC-9800: style 1 in
// the PC-9800 double-byte characters; styles 2 to 9 only with the FMP
// driver (a stand-in of KODRV's on INT D2h), otherwise style 0.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { Machine, COLUMNS } = require('./lib/machine.cjs');
const { find, pc98Cells, cellsMatch } = require('./lib/screen.cjs');
const { jumperFiles, TMP_LINES } = require('./lib/fixtures.cjs');
const T = require('./lib/texts.cjs');

const CYAN = 0xa1;

// A frame set as its eight Shift-JIS codes: top-left, top, top-right,
// left, right, bottom-left, bottom, bottom-right.
function frameSet(codes) {
  return codes.map((c) => Buffer.from([c >> 8, c & 0xff]));
}
const STYLE1 = frameSet([0x86ae, 0x86a2, 0x86b2, 0x86a4, 0x86a4, 0x86b6, 0x86a2, 0x86ba]);
const STYLE2 = frameSet([0xec72, 0xec73, 0xec74, 0xec75, 0xec76, 0xec77, 0xec78, 0xec79]);

// Mismatches of a double-byte frame of width 80 at (0, top), height 5.
function frameFaults(s, top, set) {
  const faults = [];
  const line = (l, fill, r) => Buffer.concat([l, ...Array(38).fill(fill), r]);
  const want = (x, y, bytes) => {
    if (!cellsMatch(s, x, y, pc98Cells(bytes))) faults.push(`cells at (${x},${y})`);
    const n = pc98Cells(bytes).length;
    for (let i = 0; i < n; i++) if (s.attrs[y * COLUMNS + x + i] !== CYAN) faults.push(`attribute at (${x + i},${y})`);
  };
  want(0, top, line(set[0], set[1], set[2]));
  want(0, top + 4, line(set[5], set[6], set[7]));
  for (let y = top + 1; y < top + 4; y++) {
    want(0, y, set[3]);
    want(78, y, set[4]);
  }
  return faults;
}

function ankFrameShown(s, top) {
  const at = (x, y) => s.cells[y * COLUMNS + x];
  return at(0, top) === 0x9c && at(1, top) === 0x95 && at(79, top) === 0x9d && at(0, top + 1) === 0x96 &&
    at(0, top + 4) === 0x9e && at(79, top + 4) === 0x9f;
}

async function dialogScreen(args, driverOptions = '') {
  const m = await Machine.start({
    files: jumperFiles(),
    lines: [...TMP_LINES, 'CLS', `KODRV -v ${driverOptions} -r REP.TXT C:\\KOJRUN.EXE ${args}`],
  });
  try {
    await m.attach();
    const title = await m.waitFor(() => find(m.screen(), T.SEARCH_TITLE), 'the search title');
    const s = m.screen();
    m.press('esc');
    await m.waitExit();
    assert.match((await m.readFile('REP.TXT')).toString(), /^exit 0$/m);
    return { s, top: title.y - 1 };
  } finally {
    await m.close();
  }
}

test('style 1 without FMP: the PC-9800 box characters of JIS row 2Ch', async () => {
  const { s, top } = await dialogScreen('-F1');
  assert.deepStrictEqual(frameFaults(s, top, STYLE1), []);
});

test('style 2 without FMP falls back to the single-byte frame', async () => {
  const { s, top } = await dialogScreen('-F2');
  assert.ok(ankFrameShown(s, top));
});

test('style 2 with the FMP driver: the user-defined characters of JIS row 77h', async () => {
  const { s, top } = await dialogScreen('-F2', '-m');
  assert.deepStrictEqual(frameFaults(s, top, STYLE2), []);
});
