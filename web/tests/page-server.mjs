// What every script that drives the browser build in headless Chromium needs:
// the browser to start and the built page served on a free loopback port.
import { spawn, execFileSync } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

// VELMORA_CHROMIUM, else `chromium` (or `chromium-browser`) on PATH.
export function findChromium() {
  if (process.env.VELMORA_CHROMIUM) return process.env.VELMORA_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (install Debian's chromium or set VELMORA_CHROMIUM)");
}

// scripts/serve-web on a port of its choosing; resolves with the process and
// the page's address once it listens.
export function startServer(webDir) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(repo, "scripts/serve-web"), "--port", "0", "--dir", webDir], {
      env: { ...process.env, VELMORA_SERVE_QUIET: "1" },
      stdio: ["ignore", "pipe", "inherit"],
    });
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error(`serve-web ended (${code})`)));
    server.stdout.on("data", (chunk) => {
      const m = chunk.toString().match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve({ server, url: m[0] });
    });
  });
}
