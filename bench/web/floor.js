// The benchmark's floor: what any page showing this game must do at least.
// A 240 x 460 canvas of 25 bevelled cells with a gradient, score and colour
// squares and a banner; one 250 ms timer on a drift-free grid; a press that
// paints its cell; once floorBlink(true) is called, a line of five cells, a
// score square and a colour square blinking every half second, as the game
// blinks at game over. Plain JavaScript, no library.
"use strict";
const canvas = document.getElementById("game");
const ratio = window.devicePixelRatio || 1;
canvas.width = 240 * ratio;
canvas.height = 460 * ratio;
const g = canvas.getContext("2d", {alpha: false});
g.scale(ratio, ratio);
const cells = new Array(25).fill("#bebebe");
let blinking = false;
let ticks = 0;

function box(x, y, w, h, colour) {
  const grad = g.createLinearGradient(0, y, 0, y + h);
  grad.addColorStop(0, "#ffffff");
  grad.addColorStop(0.3, colour);
  grad.addColorStop(1, colour);
  g.fillStyle = grad;
  g.fillRect(x, y, w, h);
  g.fillStyle = "#f4f4f4";
  g.fillRect(x, y, w, 1);
  g.fillRect(x, y, 1, h);
  g.fillStyle = "#404040";
  g.fillRect(x, y + h - 1, w, 1);
  g.fillRect(x + w - 1, y, 1, h);
}

function cell(i, colour) {
  box(20 + 40 * (i % 5), 70 + 40 * Math.floor(i / 5), 40, 40, colour);
}

function paintAll() {
  g.fillStyle = "#d6d6d6";
  g.fillRect(0, 0, 240, 460);
  g.fillStyle = "#000000";
  g.fillRect(20, 310, 200, 30);
  g.fillStyle = "#00ff00";
  g.font = "14px sans-serif";
  g.fillText("Round 1 Ready", 75, 330);
  for (let i = 0; i < 25; i++) cell(i, cells[i]);
  for (let k = 0; k < 5; k++) {
    box(20 + 15 * k, 50, 15, 15, "#bebebe");
    box(205 - 15 * k, 275, 15, 15, "#bebebe");
  }
  box(195, 40, 25, 25, "#0000ff");
  box(20, 275, 25, 25, "#ff0000");
}

let next = performance.now() + 250;
function tick() {
  ticks++;
  if (blinking && ticks % 2 === 0) {
    const on = (ticks / 2) % 2 === 1;
    for (let i = 10; i < 15; i++) cell(i, on ? "#ffffff" : "#0000ff");
    box(20, 50, 15, 15, on ? "#ffffff" : "#ffff00");
    box(195, 40, 25, 25, on ? "#ffffff" : "#0000ff");
  }
  next += 250;
  const now = performance.now();
  if (next < now) next += 250 * Math.ceil((now - next) / 250);  // missed ticks are dropped
  setTimeout(tick, Math.ceil(next - now));
}

canvas.addEventListener("pointerdown", e => {
  const r = canvas.getBoundingClientRect();
  const x = (e.clientX - r.left) * 240 / r.width, y = (e.clientY - r.top) * 460 / r.height;
  const c = Math.floor((x - 20) / 40), row = Math.floor((y - 70) / 40);
  if (c < 0 || c > 4 || row < 0 || row > 4) return;
  const i = row * 5 + c;
  cells[i] = cells[i] === "#ff0000" ? "#bebebe" : "#ff0000";
  cell(i, cells[i]);
  e.preventDefault();
});

window.floorBlink = on => { blinking = on; };
paintAll();
setTimeout(tick, 250);
