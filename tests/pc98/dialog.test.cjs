// The search dialog of KOJRUN.EXE on the emulated PC-9800, typed from
// node: the frame of style 0 (single-byte graphic characters in text
// video memory), the titles, the typed Shift-JIS text and the colours as
// cells and attributes; the window placed at the cursor the console
// reports; the chain left in the launcher's area, the same as the host
// edition's for the same keys.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { Machine, COLUMNS } = require('./lib/machine.cjs');
const { find, pc98Cells, cellsMatch } = require('./lib/screen.cjs');
const { jumperFiles, TMP_LINES, areaRecords } = require('./lib/fixtures.cjs');
const T = require('./lib/texts.cjs');
const { hostDialogArea } = require('./lib/host_edition.cjs');

// PC-9800 text attributes: colour in bits 7-5 (green, red, blue), bit 2
// reverse, bit 0 shown. "\e[36m" cyan, "\e[37;7m" white reverse, ...
const CYAN = 0xa1, WHITE = 0xe1, WHITE_REVERSE = 0xe5, GREEN_REVERSE = 0x85;

function cell(s, x, y) { return s.cells[y * COLUMNS + x]; }
function attr(s, x, y) { return s.attrs[y * COLUMNS + x]; }

// The single-byte frame of a kind-0 window with its top-left corner at
// (0, top): a list of mismatches, empty when it is all there.
function ankFrameFaults(s, top) {
  const faults = [];
  const want = (x, y, c) => {
    if (cell(s, x, y) !== c || attr(s, x, y) !== CYAN)
      faults.push(`(${x},${y}) ${cell(s, x, y).toString(16)}/${attr(s, x, y).toString(16)}, want ${c.toString(16)}/${CYAN.toString(16)}`);
  };
  want(0, top, 0x9c);
  want(79, top, 0x9d);
  want(0, top + 4, 0x9e);
  want(79, top + 4, 0x9f);
  for (let x = 1; x < 79; x++) {
    want(x, top, 0x95);
    want(x, top + 4, 0x95);
  }
  for (let y = top + 1; y < top + 4; y++) {
    want(0, y, 0x96);
    want(79, y, 0x96);
  }
  return faults;
}

test('style 0: frame, title, typed text and colours as cells; the chain in the area', async () => {
  const m = await Machine.start({
    files: jumperFiles(),
    lines: [...TMP_LINES, 'CLS', 'KODRV -v -a AREA.BIN -r REP.TXT C:\\KOJRUN.EXE'],
  });
  try {
    await m.attach();
    const title = await m.waitFor(() => find(m.screen(), T.SEARCH_TITLE), 'the search title');
    // CLS, the command line on row 0 and the banner on rows 1 and 2: the
    // console reports the cursor on row 4 (1-based), where the box opens.
    const top = title.y - 1;
    assert.strictEqual(top, 3, 'the window opens at the reported cursor row');
    assert.deepStrictEqual(title, { x: 2, y: 4 });
    let s = m.screen();
    assert.deepStrictEqual(ankFrameFaults(s, top), []);
    assert.strictEqual(attr(s, 2, 4), WHITE, 'the title in normal colours');
    const typed = Buffer.concat([Buffer.from('ab'), T.MIXED]);
    await m.typeBytes(typed);
    await m.waitFor(() => cellsMatch(m.screen(), 2, 6, pc98Cells(typed)), 'the typed text in the field');
    await m.idle();
    s = m.screen();
    const end = 2 + typed.length;
    for (let x = 2; x < end; x++) assert.strictEqual(attr(s, x, 6), WHITE_REVERSE, `text attribute at ${x}`);
    for (let x = end; x < 78; x++) assert.strictEqual(cell(s, x, 6), 0x20, `blank at ${x}`);
    for (let x = end; x < 78; x++) assert.strictEqual(attr(s, x, 6), GREEN_REVERSE, `field attribute at ${x}`);
    // The right half of each double-width character has bit 7 set.
    assert.strictEqual(cell(s, 5, 6), cell(s, 4, 6) | 0x80);
    m.press('enter');
    await m.waitFor(() => find(m.screen(), T.FILES_TITLE), 'the files title');
    await m.typeBytes('*.C');
    await m.waitFor(() => cellsMatch(m.screen(), 2, 6, pc98Cells('*.C')), 'the file specification');
    m.press('enter');
    await m.waitFor(() => find(m.screen(), T.OPTIONS_TITLE), 'the options title');
    assert.deepStrictEqual(find(m.screen(), T.OPTIONS_TITLE), { x: 2, y: 4 }, 'each window over the one before');
    assert.ok(cellsMatch(m.screen(), 2, 6, pc98Cells('KO /e0sun3q')), 'the default options');
    m.press('enter');
    await m.waitExit();
    assert.match((await m.readFile('REP.TXT')).toString(), /^exit 0$/m);
    const area = await m.readFile('AREA.BIN');
    assert.deepStrictEqual(areaRecords(area), [
      `/c ko /e0sun3q "ab${T.MIXED.toString('latin1')}" *.C`,
      '/c KOJRUN C:\\TMP\\KOTMP.TAG 1',
      '/c VANE C:\\TMP\\KOTMP.TAG -J1',
    ]);
    const host = await hostDialogArea([
      { wait: '[RET]=' }, { type: 'ab検索字ア' }, { press: 'enter' },
      { wait: '検索ファイル' }, { type: '*.C' }, { press: 'enter' },
      { wait: '起動オプション' }, { press: 'enter' },
    ]);
    assert.strictEqual(area.toString('hex'), host.toString('hex'), 'the area as the host edition leaves it');
  } finally {
    await m.close();
  }
});
