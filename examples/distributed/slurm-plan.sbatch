#!/bin/sh
#SBATCH --job-name=yearbook-plan
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
#SBATCH --time=00:10:00
ROOT=${KELVARINE_JOB_ROOT:-/shared/yearbook}
exec ./job.sh --plan "$ROOT/plan.json"
