# Reads benchmark figure lines, "NAME: VALUE UNIT (goal: GOAL)", passes them through, and
# closes with "goals: N of M met" and one "MISSED NAME" line per goal not met.
#
# A GOAL that starts with a comparison counts: "<= 1.15; ours / bare", "< 500 us",
# "≤ 30 us". One whose number carries an x and names another figure is relative to it:
# "<= 1.5x render.floor.frame_time". A range counts too, its ends included:
# "between -1 and 1.5 s". Anything else ("none, reference; ...") is a figure
# kept for reference and counts neither way. What was not measured was not met: a goal
# relative to a figure that never appeared is missed, so is one whose value is not a
# number, and so is a program that did not finish, which the runner reports as
# "FAILED PROGRAM (why)" and which counts as one goal.
#
# It only reports; its exit status is 0 whatever was missed.

function trim(s) {
  sub(/^[ \t]+/, "", s)
  sub(/[ \t]+$/, "", s)
  return s
}

function isNumber(s) { return s ~ /^[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?$/ }

/^FAILED [^ ]+/ {
  failed[++failedCount] = substr($0, 8)
  next
}

/^[A-Za-z0-9_.]+: / {
  print
  name = substr($0, 1, index($0, ":") - 1)
  rest = substr($0, length(name) + 3)
  split(rest, words, " ")
  if (isNumber(words[1])) value[name] = words[1] + 0
  else delete value[name]
  at = index(rest, "(goal: ")
  if (at == 0) next
  goal = substr(rest, at + 7)
  sub(/\)[ \t]*$/, "", goal)
  semicolon = index(goal, ";")
  if (semicolon > 0) goal = substr(goal, 1, semicolon - 1)
  goal = trim(goal)
  n = split(goal, parts, " ")
  op = parts[1]
  if (op == "between") {
    if (n < 4 || parts[3] != "and" || !isNumber(parts[2]) || !isNumber(parts[4])) next
    if (!(name in goalOp)) order[++goalCount] = name
    goalOp[name] = op
    goalLimit[name] = parts[2] + 0
    goalHigh[name] = parts[4] + 0
    goalRelativeTo[name] = ""
    next
  }
  if (op == "≤") op = "<="
  if (op == "≥") op = ">="
  if (op != "<" && op != "<=" && op != ">" && op != ">=") next
  if (n < 2) next
  limit = parts[2]
  relativeTo = ""
  if (limit ~ /x$/ && n >= 3 && parts[3] ~ /^[A-Za-z0-9_]+\.[A-Za-z0-9_.]+$/) {
    relativeTo = parts[3]
    sub(/x$/, "", limit)
  }
  if (!isNumber(limit)) next
  if (!(name in goalOp)) order[++goalCount] = name
  goalOp[name] = op
  goalLimit[name] = limit + 0
  goalRelativeTo[name] = relativeTo
  next
}

function met(name,    limit, v, op) {
  if (!(name in value)) return 0
  limit = goalLimit[name]
  if (goalRelativeTo[name] != "") {
    if (!(goalRelativeTo[name] in value)) return 0
    limit *= value[goalRelativeTo[name]]
  }
  v = value[name]
  op = goalOp[name]
  if (op == "between") return v >= limit && v <= goalHigh[name]
  if (op == "<") return v < limit
  if (op == "<=") return v <= limit
  if (op == ">") return v > limit
  return v >= limit
}

END {
  metCount = 0
  missedCount = 0
  for (i = 1; i <= goalCount; ++i) {
    if (met(order[i])) ++metCount
    else missed[++missedCount] = order[i]
  }
  for (i = 1; i <= failedCount; ++i) missed[++missedCount] = failed[i]
  printf "goals: %d of %d met\n", metCount, goalCount + failedCount
  for (i = 1; i <= missedCount; ++i) print "MISSED " missed[i]
}
