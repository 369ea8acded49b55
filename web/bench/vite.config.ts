import { fileURLToPath } from 'node:url';
import type { GetModuleInfo, ManualChunkMeta } from 'rollup';
import { defineConfig, mergeConfig, type UserConfig } from 'vite';
import product from '../vite.config';

// The console as built for the shell, plus the bench's baseline page as a second page of the same
// build. The product's layout puts every shared console module into its entry, which would start
// the console inside the baseline page too, so shared console modules get ordinary shared chunks here.
const productChunks = (product as UserConfig).build!.rollupOptions!.output as {
  manualChunks: (id: string, meta: ManualChunkMeta) => string | undefined;
};

const webDir = fileURLToPath(new URL('..', import.meta.url));

export default mergeConfig(
  product,
  defineConfig({
    root: webDir,
    build: {
      outDir: '../build-console-bench',
      rollupOptions: {
        input: { index: `${webDir}index.html`, baseline: `${webDir}bench/baseline.html` },
        output: {
          manualChunks: (id: string, meta: { getModuleInfo: GetModuleInfo }) => {
            const chunk = productChunks.manualChunks(id, meta as ManualChunkMeta);
            return chunk === 'index' ? undefined : chunk;
          },
        },
      },
    },
  }),
);
