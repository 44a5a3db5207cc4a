// The benchmark's floor: what any page showing this game must do at least.
// A 240 x 460 canvas of 25 cells, one 250 ms timer on a drift-free grid, a
// press that paints its cell, and a line that blinks every half second once
// floorBlink(true) is called. Plain JavaScript, no library.
"use strict";
const canvas = document.getElementById("game");
const ratio = window.devicePixelRatio || 1;
canvas.width = 240 * ratio;
canvas.height = 460 * ratio;
const g = canvas.getContext("2d");
g.scale(ratio, ratio);
const cells = new Array(25).fill("#bebebe");
let blinking = false;
let ticks = 0;

function cell(i, colour) {
  const x = 20 + 40 * (i % 5), y = 70 + 40 * Math.floor(i / 5);
  g.fillStyle = colour;
  g.fillRect(x, y, 40, 40);
  g.fillStyle = "#ffffff";
  g.fillRect(x, y, 40, 2);
  g.fillRect(x, y, 2, 40);
  g.fillStyle = "#808080";
  g.fillRect(x, y + 38, 40, 2);
  g.fillRect(x + 38, y, 2, 40);
}

function paintAll() {
  g.fillStyle = "#d4d0c8";
  g.fillRect(0, 0, 240, 460);
  g.fillStyle = "#000000";
  g.fillRect(20, 310, 200, 30);
  g.fillStyle = "#00ff00";
  g.font = "bold 16px sans-serif";
  g.fillText("Round 1 Ready", 60, 331);
  for (let i = 0; i < 25; i++) cell(i, cells[i]);
}

let next = performance.now() + 250;
function tick() {
  ticks++;
  if (blinking && ticks % 2 === 0) {
    for (let i = 10; i < 15; i++) cell(i, (ticks / 2) % 2 ? "#ffffff" : "#0000ff");
  }
  next += 250;
  const now = performance.now();
  if (next < now) next += 250 * Math.ceil((now - next) / 250);  // missed ticks are dropped
  setTimeout(tick, next - now);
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
