// A classic script: modules and fetch() of local files are not for file:
// pages, but scripts and images in the app's folder are.
let clicks = 0;
document.getElementById('click').addEventListener('click', () => {
  clicks += 1;
  document.getElementById('count').textContent = String(clicks);
  console.log('clicked', clicks);
});
