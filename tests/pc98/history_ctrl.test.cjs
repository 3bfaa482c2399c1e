// KOJRUN.EXE on the emulated PC-9800 with this machine's EMS: the input
// history in the page of the handle "VANEHIS$"; and the tag jump with CTRL
// held (the BIOS shift byte 0000:053Ah), which offers the command for
// editing before it is handed off.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { Machine } = require('./lib/machine.cjs');
const { find, pc98Cells, cellsMatch } = require('./lib/screen.cjs');
const { jumperFiles, TMP_LINES, areaRecords } = require('./lib/fixtures.cjs');
const T = require('./lib/texts.cjs');

const SEARCH_LIST = 16, SEARCH_SLOT = 33, GENERAL_LIST = 2128, GENERAL_SLOT = 64;

function page(search, general) {
  const b = Buffer.alloc(16384, 0xa5);
  for (let i = 0; i < 64; i++) {
    b[SEARCH_LIST + i * SEARCH_SLOT] = 0;
    b[GENERAL_LIST + i * GENERAL_SLOT] = 0;
  }
  search.forEach((t, i) => { b.fill(0, SEARCH_LIST + i * SEARCH_SLOT, SEARCH_LIST + (i + 1) * SEARCH_SLOT); Buffer.from(t, 'latin1').copy(b, SEARCH_LIST + i * SEARCH_SLOT); });
  general.forEach((t, i) => { b.fill(0, GENERAL_LIST + i * GENERAL_SLOT, GENERAL_LIST + (i + 1) * GENERAL_SLOT); Buffer.from(t, 'latin1').copy(b, GENERAL_LIST + i * GENERAL_SLOT); });
  return b;
}

function entries(b, list, slot) {
  const out = [];
  for (let i = 0; i < 64 && b[list + i * slot]; i++) {
    const s = b.subarray(list + i * slot, list + (i + 1) * slot);
    out.push(s.toString('latin1', 0, s.indexOf(0)));
  }
  return out;
}

test('the history page of VANEHIS$: Up recalls, Enter stores', async () => {
  const recalled = Buffer.concat([T.KENSAKU, Buffer.from('abc')]).toString('latin1');
  const m = await Machine.start({
    files: jumperFiles({ 'HIS.IN': page(['alpha', recalled], ['OLD']) }),
    lines: [...TMP_LINES, 'CLS', 'KODRV -v -a AREA.BIN -e HIS.IN HIS.OUT -r REP.TXT C:\\KOJRUN.EXE'],
  });
  try {
    await m.attach();
    await m.waitFor(() => find(m.screen(), T.SEARCH_TITLE), 'the search title');
    m.press('up');
    await m.waitFor(() => cellsMatch(m.screen(), 2, 6, pc98Cells(Buffer.from(recalled, 'latin1'))), 'the newest search entry');
    m.press('enter');
    await m.waitFor(() => find(m.screen(), T.FILES_TITLE), 'the files title');
    m.press('up');
    await m.waitFor(() => cellsMatch(m.screen(), 2, 6, pc98Cells('OLD')), 'the newest general entry');
    await m.typeBytes('.C');
    m.press('enter');
    await m.waitFor(() => find(m.screen(), T.OPTIONS_TITLE), 'the options title');
    m.press('enter');
    await m.waitExit();
    assert.match((await m.readFile('REP.TXT')).toString(), /^exit 0$/m);
    const out = await m.readFile('HIS.OUT');
    assert.deepStrictEqual(entries(out, SEARCH_LIST, SEARCH_SLOT), ['alpha', recalled]);
    assert.deepStrictEqual(entries(out, GENERAL_LIST, GENERAL_SLOT), ['OLD', 'OLD.C', 'KO /e0sun3q']);
    assert.ok(out.subarray(0, 16).equals(Buffer.alloc(16, 0xa5)), 'the first 16 bytes untouched');
    assert.strictEqual(areaRecords(await m.readFile('AREA.BIN'))[0], `/c ko /e0sun3q "${recalled}" OLD.C`);
  } finally {
    await m.close();
  }
});

test('CTRL held at the jump offers the command for editing', async () => {
  const TAG = '----------------- C:\\SRC\\MAIN.C\r\n123: foo\r\n77: bar\r\n';
  const m = await Machine.start({
    files: jumperFiles({ 'KOTMP.TAG': TAG }),
    lines: [...TMP_LINES, 'CLS', 'KODRV -v -a AREA.BIN -r REP.TXT C:\\KOJRUN.EXE KOTMP.TAG 2'],
  });
  try {
    await m.waitFor(() => m.locateMemory(), "KODRV's signature in memory");
    m.hold('ctrl', true);
    await m.waitFor(() => m.peek8(0, 0x53a) & 0x10, 'CTRL in the shift byte 0000:053Ah');
    await m.attach();
    await m.waitFor(() => find(m.screen(), T.OPTIONS_TITLE), 'the editing window');
    m.hold('ctrl', false);
    assert.ok(cellsMatch(m.screen(), 2, 6, pc98Cells('vane C:\\SRC\\MAIN.C -123 ')), 'the command for editing');
    await m.typeBytes('X');
    m.press('enter');
    await m.waitExit();
    assert.match((await m.readFile('REP.TXT')).toString(), /^exit 0$/m);
    assert.deepStrictEqual(areaRecords(await m.readFile('AREA.BIN')), ['/C vane C:\\SRC\\MAIN.C -123 X']);
  } finally {
    await m.close();
  }
});
