// KOJRUN.EXE on the emulated PC-9800, which it detects by itself: the
// user's function keys, set through INT DCh before it starts, are the
// same byte for byte after a jump, after ESC in the dialog and inside a
// "!" command run from a function key; while it runs, the function-key
// row shows its own labels.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { Machine } = require('./lib/machine.cjs');
const { find, findAll } = require('./lib/screen.cjs');
const { jumperFiles, TMP_LINES, userKeys, areaRecords } = require('./lib/fixtures.cjs');

const TAG = '----------------- C:\\SRC\\MAIN.C\r\n123: foo\r\n77: bar\r\n';
const { SEARCH_TITLE } = require('./lib/texts.cjs');

// Labels of the program's keys as the console shows them on the last row.
function labelsShown(screen, labels) {
  return labels.every((l) => {
    const at = find(screen, l);
    return at && at.y === 24;
  });
}

test('a jump hands off the editor command and gives back the user keys', async () => {
  const m = await Machine.start({
    files: jumperFiles({ 'USER.KEY': userKeys(), 'KOTMP.TAG': TAG }),
    lines: [...TMP_LINES, 'KODRV -a AREA.BIN -p USER.KEY AFTER.KEY -r REP.TXT C:\\KOJRUN.EXE KOTMP.TAG 2'],
  });
  try {
    await m.waitExit();
    assert.match((await m.readFile('REP.TXT')).toString(), /^exit 0$/m);
    assert.deepStrictEqual(areaRecords(await m.readFile('AREA.BIN')), ['/C vane C:\\SRC\\MAIN.C -EJ -J123']);
    assert.ok((await m.readFile('AFTER.KEY')).equals(userKeys()), 'the user keys after the jump');
  } finally {
    await m.close();
  }
});

test('the dialog shows its own key labels; ESC gives back the user keys', async () => {
  const m = await Machine.start({
    files: jumperFiles({ 'USER.KEY': userKeys() }),
    lines: [...TMP_LINES, 'KODRV -v -a AREA.BIN -p USER.KEY AFTER.KEY -r REP.TXT C:\\KOJRUN.EXE'],
  });
  try {
    await m.attach();
    await m.waitFor(() => find(m.screen(), SEARCH_TITLE), 'the search title');
    assert.ok(labelsShown(m.screen(), [' f\xa51 ', ' f\xa59 ', ' f.10']), 'labels of the program');
    assert.ok(!find(m.screen(), 'u01  '), 'no user label while the program runs');
    m.press('esc');
    await m.waitExit();
    assert.match((await m.readFile('REP.TXT')).toString(), /^exit 0$/m);
    assert.ok((await m.readFile('AREA.BIN')).every((b) => b === 0xee), 'the area untouched');
    assert.ok((await m.readFile('AFTER.KEY')).equals(userKeys()), 'the user keys after ESC');
  } finally {
    await m.close();
  }
});

// KOJ.CFG gives F2 a "!" command: KODRV -q reads the keys in force while
// it runs. Afterwards the program's labels are back, and at the end the
// user's keys.
test('a "!" command from a function key runs with the user keys', async () => {
  const m = await Machine.start({
    files: jumperFiles({
      'USER.KEY': userKeys(),
      'KOJ.CFG': '.f02.\t\t\t!C:\\KODRV.EXE -q INSIDE.KEY\r\n',
    }),
    lines: [...TMP_LINES, 'KODRV -v -a AREA.BIN -p USER.KEY AFTER.KEY -r REP.TXT C:\\KOJRUN.EXE'],
  });
  try {
    await m.attach();
    await m.waitFor(() => find(m.screen(), SEARCH_TITLE), 'the search title');
    m.press('f2');
    await m.waitFor(() => {
      const s = m.screen();
      return findAll(s, SEARCH_TITLE).length === 2 && labelsShown(s, [' f\xa51 ', ' f.10']);
    }, 'the dialog drawn again below the command, with the program labels');
    m.press('esc');
    await m.waitExit();
    assert.ok((await m.readFile('INSIDE.KEY')).equals(userKeys()), 'the user keys inside the command');
    assert.ok((await m.readFile('AFTER.KEY')).equals(userKeys()), 'the user keys at the end');
  } finally {
    await m.close();
  }
});
