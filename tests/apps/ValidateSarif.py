"""check --format=sarif gives a log that the SARIF 2.1.0 schema accepts, and the schema turns
away a log that breaks it, so the test cannot pass by accepting anything.

Usage: ValidateSarif.py INSPECTOR DATA_DIR
"""
import json
import subprocess
import sys

import jsonschema


def main():
    inspector, data = sys.argv[1], sys.argv[2]
    with open(f"{data}/sarif/sarif-2.1.0-rtm.5.json", encoding="utf-8") as schema_file:
        schema = json.load(schema_file)
    validator = jsonschema.validators.validator_for(schema)(schema)

    files = ["broken.xml", "mistakes.xml", "warnings.xml", "utf16.xml", "wrong-root.xml",
             "missing.xml", "all-types.xml"]
    run = subprocess.run([inspector, "check", "--format=sarif", *files], cwd=data,
                         capture_output=True, check=False)
    failures = []
    if run.returncode != 1:
        failures.append(f"status {run.returncode}, expected 1")
    if run.stderr:
        failures.append(f"error stream: {run.stderr!r}")
    log = json.loads(run.stdout)
    failures += [f"{'/'.join(map(str, e.path))}: {e.message}" for e in validator.iter_errors(log)]
    if not log["runs"][0]["results"]:
        failures.append("no results")

    broken = json.loads(run.stdout)
    broken["runs"][0]["results"][0]["level"] = "fatal"
    del broken["version"]
    if len(list(validator.iter_errors(broken))) < 2:
        failures.append("the schema accepts a log without a version and with an unknown level")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
