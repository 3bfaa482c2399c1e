// The host edition's search dialog in a real terminal: tmux runs
// `launcher --hex kojrun` in an 80x25 pane with a fresh folder as drive C:
// (TMP C:\TMP); steps type UTF-8 text, press keys and wait for text on the
// pane. The result is the 192 bytes of the area the launcher dumped.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { BUILD } = require('./fixtures.cjs');

const TMUX_KEYS = { enter: 'Enter', esc: 'Escape', tab: 'Tab', up: 'Up', down: 'Down' };

function sleepTick(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// steps: { wait: utf8 } | { type: utf8 } | { press: key }.
async function hostDialogArea(steps, timeoutMs = 30000) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'pc98-host-'));
  const tmux = (...args) => execFileSync('tmux', ['-u', '-S', path.join(root, 'tmux.sock'), '-f', '/dev/null', ...args],
    { env: { ...process.env, LC_ALL: 'C.UTF-8', TERM: 'xterm' } }).toString();
  const q = (s) => `'${s.replace(/'/g, "'\\''")}'`;
  try {
    fs.mkdirSync(path.join(root, 'TMP'));
    fs.writeFileSync(path.join(root, 'run.sh'),
      `cd ${q(root)}\nenv TERM=xterm DOSDRIVE_C=${q(root)} TMP='C:\\TMP' ${q(path.join(BUILD, 'launcher'))} --hex ` +
      `${q(path.join(BUILD, 'kojrun'))} > out.txt\necho $? > exit.tmp && mv exit.tmp exit.txt\nexec sleep 600\n`);
    tmux('new-session', '-d', '-x', '80', '-y', '25', '-c', root, 'sh ./run.sh');
    const deadline = Date.now() + timeoutMs;
    const until = async (fn, what) => {
      while (!fn()) {
        if (Date.now() > deadline) throw new Error(`host edition: timed out waiting for ${what}\n${tmux('capture-pane', '-p')}`);
        await sleepTick(20);
      }
    };
    for (const step of steps) {
      if (step.wait) await until(() => tmux('capture-pane', '-p').includes(step.wait), step.wait);
      if (step.type) tmux('send-keys', '-l', '--', step.type);
      if (step.press) tmux('send-keys', TMUX_KEYS[step.press]);
    }
    await until(() => fs.existsSync(path.join(root, 'exit.txt')), 'the launcher to end');
    const hex = fs.readFileSync(path.join(root, 'out.txt'), 'latin1').match(/^[0-9A-F]{4}:((?: [0-9A-F]{2})+)/gm) || [];
    return Buffer.from(hex.map((l) => l.slice(5).replace(/ /g, '')).join(''), 'hex');
  } finally {
    try { tmux('kill-server'); } catch (e) { /* already gone */ }
    fs.rmSync(root, { recursive: true, force: true });
  }
}

module.exports = { hostDialogArea };
