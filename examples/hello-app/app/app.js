// A classic script: modules and fetch() of local files are not for file:
// pages, but scripts and images in the app's folder are. Written for
// Chromium 102 (Debian 12's engine), the oldest the package runs on; a
// bundled app is built for it with --target=chrome102 (README, "Built for
// the engine it runs on").
let clicks = 0;
document.getElementById('click').addEventListener('click', () => {
  clicks += 1;
  document.getElementById('count').textContent = String(clicks);
  console.log('clicked', clicks);
});
