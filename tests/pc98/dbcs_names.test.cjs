// A second byte 7Ch in a tag file's name (ポ, 83h 7Ch) on the machines whose
// DOS pairs double-byte characters: the PC-9800 and DOS/V report the
// Shift-JIS lead bytes (INT 21h AX=6300h), so KOJRUN.EXE hands the name
// off; a second byte 3Eh is refused there too.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { Machine } = require('./lib/machine.cjs');
const { jumperFiles, TMP_LINES, areaRecords } = require('./lib/fixtures.cjs');

const PO = Buffer.from([0x83, 0x7c]);  // ポ

for (const kind of ['pc98', 'dosv']) {
  test(`${kind}: a second byte 7Ch is passed, 3Eh refused`, async () => {
    const tag = Buffer.concat([Buffer.from('C:\\'), PO, Buffer.from('.C(3): x\r\nB\\\x83>MAIN.C(1): y\r\n', 'latin1')]);
    const m = await Machine.start({
      kind,
      files: jumperFiles({ 'NAMES.TAG': tag, 'MAIN.C': 'kept\r\n' }),
      lines: [...TMP_LINES, 'KODRV -a AREA1.BIN -r REP1.TXT C:\\KOJRUN.EXE NAMES.TAG 1',
        'KODRV -a AREA2.BIN -r REP2.TXT C:\\KOJRUN.EXE NAMES.TAG 2'],
    });
    try {
      await m.waitExit();
      assert.match((await m.readFile('REP1.TXT')).toString(), /^exit 0$/m);
      const want = Buffer.concat([Buffer.from('/C vane C:\\'), PO, Buffer.from('.C -J3')]).toString('latin1');
      assert.deepStrictEqual(areaRecords(await m.readFile('AREA1.BIN')), [want]);
      assert.match((await m.readFile('REP2.TXT')).toString(), /^exit 1$/m);
      assert.deepStrictEqual(await m.readFile('AREA2.BIN'), Buffer.alloc(192, 0xee));
      assert.strictEqual((await m.readFile('MAIN.C')).toString(), 'kept\r\n');
    } finally {
      await m.close();
    }
  });
}
