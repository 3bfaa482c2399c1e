// Loads DOSBox-X (the WebAssembly build in the npm package "emulators")
// so that it survives PC-98 boots under node.
//
// The build unwinds the wasm stack (Asyncify) whenever its sleep function
// yields to node, but only 144 of its functions can be unwound. When a
// yield falls inside a nested emulation loop of another function (the
// PC-98 BIOS waiting for vertical retrace, the console's key status), the
// unwind aborts the emulator. The sleep function is patched to ask
// MayYield first, which refuses the yield while any wasm frame on the
// stack is not one of those functions. This holds for the sleeps the
// emulator calls non-skippable too: its CPU loop asks for one while the
// console's key status (INT 21h AH=0Bh) runs INT 16h in a nested loop,
// and unwinding through that loop's INT16_Handler_Wrap broke the rewind
// ("RuntimeError: unreachable" in device_CON::GetInformation). Refused,
// such a sleep only lets the emulated machine run on without waiting.
'use strict';
const fs = require('fs');
const path = require('path');
const Module = require('module');

const PINNED = '8.4.2';
const dist = path.join(__dirname, '..', 'node_modules', 'emulators', 'dist');
const SKIP_POINT = 'if(!nonSkippable&&now-Module.last_wakeup<24){return}';
const PATCHED = 'if((!nonSkippable&&now-Module.last_wakeup<24)||!globalThis.__koMayYield()){return}';
const HEAP_POINT = 'function syncSleep(';

class EmulatorMissing extends Error {}

function readLeb(buf, pos) {
  let value = 0, shift = 0, b;
  do {
    b = buf[pos++];
    value += (b & 0x7f) * 2 ** shift;
    shift += 7;
  } while (b & 0x80);
  return [value, pos];
}

function encodeLeb(v) {
  const out = [];
  do {
    const b = v & 0x7f;
    v >>>= 7;
    out.push(v ? b | 0x80 : b);
  } while (v);
  return out;
}

// The function indices (imports counted) whose bodies test Asyncify's
// state global against 1 (unwinding) or 2 (rewinding): those that can be
// unwound. The state global is the one that asyncify_stop_unwind sets.
function unwindableFunctions(wasm, stopUnwindExport) {
  const sections = {};
  for (let p = 8; p < wasm.length;) {
    const id = wasm[p++];
    let n;
    [n, p] = readLeb(wasm, p);
    sections[id] = p;
    p += n;
  }
  let imported = 0;
  {
    let [count, q] = readLeb(wasm, sections[2]);
    for (let i = 0; i < count; i++) {
      let len;
      [len, q] = readLeb(wasm, q); q += len;
      [len, q] = readLeb(wasm, q); q += len;
      const kind = wasm[q++];
      if (kind === 0) { [, q] = readLeb(wasm, q); imported++; }
      else if (kind === 1) { q++; const flags = wasm[q++]; [, q] = readLeb(wasm, q); if (flags & 1) [, q] = readLeb(wasm, q); }
      else if (kind === 2) { const flags = wasm[q++]; [, q] = readLeb(wasm, q); if (flags & 1) [, q] = readLeb(wasm, q); }
      else if (kind === 3) q += 2;
      else throw new EmulatorMissing(`unknown import kind ${kind} in the emulator's wasm`);
    }
  }
  let stopIndex = -1;
  {
    let [count, q] = readLeb(wasm, sections[7]);
    for (let i = 0; i < count; i++) {
      let len, index;
      [len, q] = readLeb(wasm, q);
      const name = wasm.toString('latin1', q, q + len);
      q += len;
      const kind = wasm[q++];
      [index, q] = readLeb(wasm, q);
      if (kind === 0 && name === stopUnwindExport) stopIndex = index;
    }
  }
  const bodies = [];
  {
    let [count, q] = readLeb(wasm, sections[10]);
    for (let i = 0; i < count; i++) {
      let len;
      [len, q] = readLeb(wasm, q);
      bodies.push([q, q + len]);
      q += len;
    }
  }
  if (stopIndex < imported) throw new EmulatorMissing('asyncify_stop_unwind not found in the wasm');
  const [sb, se] = bodies[stopIndex - imported];
  let state = -1;
  for (let q = sb; q < se; q++) if (wasm[q] === 0x24) { [state] = readLeb(wasm, q + 1); break; }
  if (state < 0) throw new EmulatorMissing('Asyncify state global not found');
  const get = [0x23, ...encodeLeb(state)];
  const result = new Set();
  bodies.forEach(([b, e], i) => {
    for (let q = b; q < e - get.length - 2; q++) {
      let same = true;
      for (let k = 0; k < get.length && same; k++) same = wasm[q + k] === get[k];
      const c = q + get.length;
      if (same && wasm[c] === 0x41 && (wasm[c + 1] === 1 || wasm[c + 1] === 2)) {
        result.add(i + imported);
        return;
      }
    }
  });
  return result;
}

let loaded = null;

// The emulators object, patched; throws EmulatorMissing with the reason
// when the package is not installed or not the pinned one.
function load() {
  if (loaded) return loaded;
  const pkg = path.join(dist, '..', 'package.json');
  if (!fs.existsSync(pkg))
    throw new EmulatorMissing(`the npm package emulators is not installed in ${path.dirname(path.dirname(dist))} (run: npm ci --prefix tests/pc98)`);
  const version = JSON.parse(fs.readFileSync(pkg, 'utf8')).version;
  if (version !== PINNED) throw new EmulatorMissing(`emulators ${version} installed, the tests need ${PINNED}`);
  const js = fs.readFileSync(path.join(dist, 'wdosbox-x.js'), 'latin1');
  if (!js.includes(SKIP_POINT) || !js.includes(HEAP_POINT))
    throw new EmulatorMissing("wdosbox-x.js has no sleep function to patch: the emulator's build changed");
  const stop = /_asyncify_stop_unwind=wasmExports\["(\w+)"\]/.exec(js);
  if (!stop) throw new EmulatorMissing('wdosbox-x.js names no asyncify_stop_unwind export');
  const unwindable = unwindableFunctions(fs.readFileSync(path.join(dist, 'wdosbox-x.wasm')), stop[1]);
  const frame = /wasm-function\[(\d+)\]/g;
  globalThis.__koMayYield = () => {
    const limit = Error.stackTraceLimit;
    Error.stackTraceLimit = Infinity;
    const stack = new Error().stack;
    Error.stackTraceLimit = limit;
    frame.lastIndex = 0;
    for (let m; (m = frame.exec(stack));) if (!unwindable.has(Number(m[1]))) return false;
    return true;
  };
  const compile = Module.prototype._compile;
  Module.prototype._compile = function (content, filename) {
    if (path.basename(filename) === 'wdosbox-x.js') {
      content = content.replace(SKIP_POINT, PATCHED)
        .replace(HEAP_POINT, 'globalThis.__koHeap=()=>HEAPU8;' + HEAP_POINT);
    }
    return compile.call(this, content, filename);
  };
  require(path.join(dist, 'emulators.js'));
  const emulators = globalThis.emulators;
  if (!emulators || typeof emulators.dosboxXNode !== 'function')
    throw new EmulatorMissing('the emulators package does not offer dosboxXNode');
  emulators.pathPrefix = dist + '/';
  loaded = emulators;
  return loaded;
}

// The emulator's whole memory as a Buffer (taken afresh: it can grow).
function heap() {
  const h = globalThis.__koHeap && globalThis.__koHeap();
  if (!h) throw new Error('the emulator has not started');
  return Buffer.from(h.buffer, h.byteOffset, h.length);
}

module.exports = { load, heap, EmulatorMissing };
