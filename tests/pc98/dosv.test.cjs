// KOJRUN.EXE on an IBM PC/AT with DOS/V (the same emulator as svga_s3 with
// [dosv] dosv=jp), which it detects by itself: keys through the BIOS, the
// frame of style 0 in the double-byte box characters through the console,
// no cursor hide/show sequences, no function-key programming. The screen
// is the DOS/V shadow buffer: Shift-JIS bytes and IBM attributes.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { Machine, COLUMNS } = require('./lib/machine.cjs');
const { find } = require('./lib/screen.cjs');
const { jumperFiles, TMP_LINES, areaRecords } = require('./lib/fixtures.cjs');
const T = require('./lib/texts.cjs');

const CYAN = 0x03;  // IBM attribute: cyan on black
const sj = (code) => Buffer.from([code >> 8, code & 0xff]);

function bytesAt(s, x, y, bytes) {
  const at = y * COLUMNS + x;
  return [...bytes].every((b, i) => s.cells[at + i] === b);
}

test('DOS/V dialog: double-byte frame, titles and typed text through the console', async () => {
  const m = await Machine.start({
    kind: 'dosv',
    files: jumperFiles(),
    lines: [...TMP_LINES, 'CLS', 'KODRV -v -a AREA.BIN -r REP.TXT C:\\KOJRUN.EXE'],
  });
  try {
    await m.attach();
    const title = await m.waitFor(() => find(m.screen(), T.SEARCH_TITLE, 'dosv'), 'the search title');
    const top = title.y - 1;
    assert.deepStrictEqual(title, { x: 2, y: 4 }, 'the window at the cursor row after the banner');
    const s = m.screen();
    const line = (l, f, r) => Buffer.concat([sj(l), ...Array(38).fill(sj(f)), sj(r)]);
    assert.ok(bytesAt(s, 0, top, line(0x84a1, 0x849f, 0x84a2)), 'top line');
    assert.ok(bytesAt(s, 0, top + 4, line(0x84a4, 0x849f, 0x84a3)), 'bottom line');
    for (let y = top + 1; y < top + 4; y++) {
      assert.ok(bytesAt(s, 0, y, sj(0x84a0)) && bytesAt(s, 78, y, sj(0x84a0)), `sides of row ${y}`);
    }
    for (let x = 0; x < 80; x++) assert.strictEqual(s.attrs[top * COLUMNS + x], CYAN, `frame colour at ${x}`);
    const typed = Buffer.concat([Buffer.from('ab'), T.KENSAKU]);
    await m.typeBytes(typed);
    await m.waitFor(() => bytesAt(m.screen(), 2, top + 3, typed), 'the typed text');
    m.press('enter');
    await m.waitFor(() => find(m.screen(), T.FILES_TITLE, 'dosv'), 'the files title');
    await m.typeBytes('\r');
    await m.waitFor(() => find(m.screen(), T.OPTIONS_TITLE, 'dosv'), 'the options title');
    await m.typeBytes('\r');
    await m.waitExit();
    assert.match((await m.readFile('REP.TXT')).toString(), /^exit 0$/m);
    assert.deepStrictEqual(areaRecords(await m.readFile('AREA.BIN')), [
      `/c ko /e0sun3q "ab${T.KENSAKU.toString('latin1')}" *.*`,
      '/c KOJRUN C:\\TMP\\KOTMP.TAG 1',
      '/c VANE C:\\TMP\\KOTMP.TAG -J1',
    ]);
  } finally {
    await m.close();
  }
});

// The full-width frame of a kind-0 window with its top row at top: a list
// of mismatches, empty when it is all there.
function dosvFrameFaults(s, top) {
  const line = (l, f, r) => Buffer.concat([sj(l), ...Array(38).fill(sj(f)), sj(r)]);
  const faults = [];
  if (!bytesAt(s, 0, top, line(0x84a1, 0x849f, 0x84a2))) faults.push(`top line on row ${top}`);
  if (!bytesAt(s, 0, top + 4, line(0x84a4, 0x849f, 0x84a3))) faults.push(`bottom line on row ${top + 4}`);
  for (let y = top + 1; y < top + 4; y++)
    if (!(bytesAt(s, 0, y, sj(0x84a0)) && bytesAt(s, 78, y, sj(0x84a0)))) faults.push(`sides of row ${y}`);
  return faults;
}

// A window opened with the cursor on the last row: the line feeds scroll the
// screen to make room, and the bottom line, filling the last cell, scrolls it
// once more. Each box stands whole with its title and field inside, one row
// above the last, and nothing of an earlier box is left around it.
const LAST_ROW_CASES = [
  { name: 'after CLS and ESC [25;1H', files: { 'ROW25.TXT': '\x1b[25;1H' }, lines: ['CLS', 'TYPE ROW25.TXT'] },
  {
    name: 'at the prompt after a full screen of text',
    files: { 'LINES.TXT': Array.from({ length: 30 }, (_, i) => `line ${i + 1}`).join('\r\n') + '\r\n' },
    lines: ['TYPE LINES.TXT'],
  },
];
for (const k of LAST_ROW_CASES) {
  test(`DOS/V window on the last row ${k.name}: the whole box above the last row`, async () => {
    const m = await Machine.start({
      kind: 'dosv',
      files: jumperFiles(k.files),
      lines: [...TMP_LINES, ...k.lines, 'KODRV -v -a AREA.BIN -r REP.TXT C:\\KOJRUN.EXE'],
    });
    try {
      await m.attach();
      for (const [title, typed] of [[T.SEARCH_TITLE, 'abc'], [T.FILES_TITLE, '*.C']]) {
        const at = await m.waitFor(() => find(m.screen(), title, 'dosv'), 'the window title');
        assert.deepStrictEqual(at, { x: 2, y: 20 }, 'the title on the box\'s second row, the box on rows 19 to 23');
        await m.typeBytes(typed);
        await m.waitFor(() => bytesAt(m.screen(), 2, 22, Buffer.from(typed)), `${typed} in the field`);
        const s = m.screen();
        assert.deepStrictEqual(dosvFrameFaults(s, 19), [], m.dump());
        assert.ok(bytesAt(s, 0, 24, Buffer.alloc(80, 0x20)), `the last row blank\n${m.dump()}`);
        assert.ok(!bytesAt(s, 0, 18, sj(0x84a1)), `no top line left above the box\n${m.dump()}`);
        await m.typeBytes('\r');
      }
      await m.waitFor(() => find(m.screen(), T.OPTIONS_TITLE, 'dosv'), 'the options title');
      await m.typeBytes('\r');
      await m.waitExit();
      assert.match((await m.readFile('REP.TXT')).toString(), /^exit 0$/m);
      assert.deepStrictEqual(areaRecords(await m.readFile('AREA.BIN')), [
        '/c ko /e0sun3q "abc" *.C',
        '/c KOJRUN C:\\TMP\\KOTMP.TAG 1',
        '/c VANE C:\\TMP\\KOTMP.TAG -J1',
      ]);
    } finally {
      await m.close();
    }
  });
}

// The same jump on both machines: the same command; the PC-9800 path shows
// the cursor again at exit ("\e[>5l"), the DOS/V path never sends it.
test('a jump on DOS/V and on the PC-9800: same command, cursor sequence only on the PC-9800', async () => {
  const TAG = '----------------- C:\\SRC\\MAIN.C\r\n123: foo\r\n77: bar\r\n';
  const errs = {};
  for (const kind of ['dosv', 'pc98']) {
    const m = await Machine.start({
      kind,
      files: jumperFiles({ 'KOTMP.TAG': TAG }),
      lines: [...TMP_LINES, 'KODRV -a AREA.BIN -o ERR.TXT -r REP.TXT C:\\KOJRUN.EXE KOTMP.TAG 2'],
    });
    try {
      await m.waitExit();
      assert.match((await m.readFile('REP.TXT')).toString(), /^exit 0$/m);
      assert.deepStrictEqual(areaRecords(await m.readFile('AREA.BIN')), ['/C vane C:\\SRC\\MAIN.C -EJ -J123']);
      errs[kind] = (await m.readFile('ERR.TXT')).toString('latin1');
    } finally {
      await m.close();
    }
  }
  assert.ok(errs.pc98.endsWith('\x1b[m\x1b[>5l'), JSON.stringify(errs.pc98.slice(-12)));
  assert.ok(errs.dosv.endsWith('\x1b[m'), JSON.stringify(errs.dosv.slice(-12)));
  assert.ok(!errs.dosv.includes('\x1b[>5'), 'no cursor sequences on DOS/V');
});
