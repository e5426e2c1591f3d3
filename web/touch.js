// Phone bits of the page: on the first tap, fullscreen (where the browser
// allows it), the orientation permission iOS asks for, and sound (SDL
// resumes its audio on that same gesture); after that, the phone's lean is
// handed to the game for the tilt steering scheme.
"use strict";

(function () {
  // Degrees the phone leans to the right of upright as the player holds it:
  // gamma in portrait, beta turned by the screen's angle in landscape.
  function leanDegrees(event) {
    const angle = (screen.orientation && screen.orientation.angle) || window.orientation || 0;
    if (event.beta === null || event.gamma === null) return NaN;
    switch (((angle % 360) + 360) % 360) {
      case 90:
        return event.beta;
      case 270:
        return -event.beta;
      case 180:
        return -event.gamma;
      default:
        return event.gamma;
    }
  }

  let listening = false;
  function listen() {
    if (listening) return;
    listening = true;
    window.addEventListener("deviceorientation", (event) => {
      if (typeof Module === "undefined" || !Module._velmora_set_tilt) return;
      const lean = leanDegrees(event);
      Module._velmora_set_tilt(Number.isFinite(lean) ? lean : 0, Number.isFinite(lean) ? 1 : 0);
    });
  }

  function firstTap() {
    const root = document.documentElement;
    const wantsFullscreen = matchMedia("(pointer: coarse)").matches;
    if (wantsFullscreen && root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
    } else if (wantsFullscreen && root.webkitRequestFullscreen) {
      root.webkitRequestFullscreen();
    }
    // iOS 13+ shows its prompt only when asked from a tap.
    if (typeof DeviceOrientationEvent !== "undefined" && typeof DeviceOrientationEvent.requestPermission === "function") {
      DeviceOrientationEvent.requestPermission()
        .then((answer) => answer === "granted" && listen())
        .catch(() => {});
    } else {
      listen();
    }
  }

  document.addEventListener("touchend", firstTap, { once: true, capture: true });
  document.addEventListener("pointerup", (e) => e.pointerType !== "touch" && listen(), { once: true });
  // A turned phone: the canvas follows the page's size each frame; keep the
  // page itself from scrolling or zooming under the fingers.
  document.addEventListener("touchmove", (e) => e.preventDefault(), { passive: false });
  document.addEventListener("gesturestart", (e) => e.preventDefault());
})();
