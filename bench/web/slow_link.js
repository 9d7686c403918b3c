// A slow link on the loopback address, for the web benchmark: a TCP proxy in front of a server
// whose every byte crosses one shared link of a given rate each way, a packet at a time, and
// arrives half a round trip later; a new connection first waits a round trip (its handshake).
// What the browser's own throttling leaves out is here: the link is shared by all connections
// and the server's real bytes (compressed or not) are what crosses it. TCP's slow start is not
// modelled, so a real link of this kind is somewhat slower still.
'use strict';
const net = require('net');

const PACKET = 1460;

// One direction of the link: packets leave one after another at `bytesPerSecond`, and arrive
// `delayMs` after they left.
class Direction {
  constructor(bytesPerSecond, delayMs) {
    this.rate = bytesPerSecond;
    this.delay = delayMs;
    this.freeAt = 0;
  }

  // Schedules `chunk` (cut into packets) to be handed to `deliver`, not before `notBefore` (ms).
  send(chunk, deliver, notBefore) {
    for (let at = 0; at < chunk.length; at += PACKET) {
      const packet = chunk.subarray(at, Math.min(chunk.length, at + PACKET));
      const start = Math.max(performance.now(), this.freeAt, notBefore);
      this.freeAt = start + packet.length * 1000 / this.rate;
      const wait = this.freeAt + this.delay - performance.now();
      setTimeout(() => deliver(packet), Math.max(0, wait));
    }
  }
}

// Listens on 127.0.0.1 (any free port) and passes every connection to `target` (a port on the
// same address) over a link of `kbitPerSecond` each way with a round trip of `rttMs`. Resolves to
// {port, close()}.
function slowLink(target, {kbitPerSecond = 1600, rttMs = 150} = {}) {
  const bytesPerSecond = kbitPerSecond * 1000 / 8;
  const up = new Direction(bytesPerSecond, rttMs / 2);
  const down = new Direction(bytesPerSecond, rttMs / 2);
  const sockets = new Set();
  const server = net.createServer((client) => {
    const opened = performance.now() + rttMs;
    const upstream = net.connect(target, '127.0.0.1');
    sockets.add(client).add(upstream);
    // Ends are passed on in order: after the last byte sent before them.
    let upPending = 0, downPending = 0, clientEnded = false, upstreamEnded = false;
    const finishUp = () => { if (clientEnded && upPending === 0) upstream.end(); };
    const finishDown = () => { if (upstreamEnded && downPending === 0) client.end(); };
    client.on('data', (chunk) => {
      upPending += Math.ceil(chunk.length / PACKET);
      up.send(chunk, (p) => { if (!upstream.destroyed) upstream.write(p); upPending--; finishUp(); }, opened);
    });
    upstream.on('data', (chunk) => {
      downPending += Math.ceil(chunk.length / PACKET);
      down.send(chunk, (p) => { if (!client.destroyed) client.write(p); downPending--; finishDown(); }, 0);
    });
    client.on('end', () => { clientEnded = true; finishUp(); });
    upstream.on('end', () => { upstreamEnded = true; finishDown(); });
    const drop = () => { client.destroy(); upstream.destroy(); sockets.delete(client); sockets.delete(upstream); };
    client.on('error', drop).on('close', () => { sockets.delete(client); upstream.destroy(); });
    upstream.on('error', drop).on('close', () => sockets.delete(upstream));
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => resolve({
      port: server.address().port,
      close: () => {
        for (const s of sockets) s.destroy();
        server.close();
      },
    }));
  });
}

module.exports = {slowLink};
