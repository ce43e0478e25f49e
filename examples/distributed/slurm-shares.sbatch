#!/bin/sh
# Eight shares; SLURM_ARRAY_TASK_ID runs from 1 to 8, as --shard counts.
#SBATCH --job-name=yearbook-shares
#SBATCH --array=1-8
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=8
#SBATCH --time=02:00:00
SHARES=8
ROOT=${KELVARINE_JOB_ROOT:-/shared/yearbook}
exec ./job.sh --plan "$ROOT/plan.json" --shard "${SLURM_ARRAY_TASK_ID}/${SHARES}" --jobs "${SLURM_CPUS_PER_TASK}"
